/*
 * Answers the record queries that need more than a keyed find: scans of list tables, lookups with
 * a fallback and searches for the highest row. Most getters hand a container and a pointer to the
 * field to compare to one shared template, so they differ only in those two. Results point into
 * the containers instead of being copies, so they hold only until the table is changed or
 * replaced. Before load has filled the tables, lookups miss.
 */
#include "game/data/game_tables.h"

#include <algorithm>

namespace game {
namespace {

// The first record of a list table whose id field equals `id`, or null.
template <class R, class Id>
const R* first_with(const std::vector<R>& rows, Id R::*field, std::int32_t id) {
    // A linear scan, so the cost grows with the table and rows need no sorting. With duplicate
    // ids, later rows are unreachable through this.
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const R& r) { return r.*field == id; });
    return it == rows.end() ? nullptr : &*it;
}

// The record with the highest value of `field` (the first of equals), or null when empty.
template <class R, class Rows>
const R* highest(const Rows& rows, std::int32_t R::*field) {
    const auto it = std::max_element(rows.begin(), rows.end(),
                                     [&](const R& a, const R& b) { return a.*field < b.*field; });
    return it == rows.end() ? nullptr : &*it;
}

}  // namespace

const s_t_gune* game_tables::get_t_gune(std::int32_t id) const {
    return first_with(m_gunes, &s_t_gune::m_id, id);
}
const s_t_stone_att* game_tables::get_t_stone_att(std::int32_t id) const {
    return first_with(m_stone_atts, &s_t_stone_att::m_id, id);
}
const s_t_equip_decomp* game_tables::get_t_equip_decomp(std::int32_t id) const {
    return first_with(m_equip_decomp, &s_t_equip_decomp::ID, id);
}
const s_t_star* game_tables::get_t_star(std::int32_t id) const {
    return first_with(m_star, &s_t_star::ID, id);
}
const s_t_equip_forge* game_tables::get_t_equip_forge(std::int32_t id) const {
    return first_with(m_equip_forge, &s_t_equip_forge::m_id, id);
}
const s_t_create* game_tables::get_t_create(std::int32_t id) const {
    return first_with(m_create, &s_t_create::m_id, id);
}

const s_t_chapter* game_tables::get_t_chapter(std::int32_t id) const {
    return first_with(m_chapter, &s_t_chapter::m_id, id);
}

const s_t_mission* game_tables::get_t_mission(std::int32_t id) const {
    if (const s_t_mission* mission = first_with(m_mission, &s_t_mission::m_id, id)) return mission;
    // The result is returned as a pointer to s_t_mission, which relies on s_t_mission_daily
    // deriving from it. An id present in both lists never reaches this scan.
    const auto it = std::find_if(m_mission_daily.begin(), m_mission_daily.end(),
                                 [&](const s_t_mission_daily& m) { return m.m_id == id; });
    return it == m_mission_daily.end() ? nullptr : &*it;
}

const s_t_guidestory* game_tables::get_t_guidestory(std::int32_t type, const std::string& value) const {
    // Both fields must match, and the value is compared as text: the integer overload passes 5 as
    // "5", which does not match a cell holding "05".
    for (const s_t_guidestory& story : m_guidestory)
        if (story.m_type == type && story.m_value == value) return &story;
    return nullptr;
}

const s_t_sound& game_tables::get_t_sound(const std::string& id) const {
    // Static, so the returned reference stays valid after the call; every miss shares this one
    // record.
    static const s_t_sound none{"", "", ""};
    const s_t_sound* sound = m_sound.find(id);
    return sound ? *sound : none;
}

// Matches on the item sold, not on a row id, so an item listed twice gives its earlier row.
const s_t_shop* game_tables::get_t_shop(std::int32_t itemid) const {
    return first_with(m_shop, &s_t_shop::item, itemid);
}

const s_t_price* game_tables::get_t_price(std::int32_t num) const {
    if (const s_t_price* price = m_price.find(num)) return price;
    // Every miss ends here, not only counts past the end: with rows 1, 2 and 5, asking for 9 or
    // for 3 gives row 5.
    return highest(m_price, &s_t_price::m_num);
}

// Compares the level field itself, so the answer does not depend on row order.
const s_t_vip* game_tables::get_max_t_vip() const { return highest(m_vip, &s_t_vip::m_vip); }

const s_t_gift* game_tables::get_t_gift(std::int32_t id) const {
    return first_with(m_gift, &s_t_gift::m_id, id);
}

const s_t_skill_book* game_tables::get_t_skill_book(std::int32_t id) const {
    return first_with(m_skill_book, &s_t_skill_book::m_id, id);
}

const s_t_shop_card* game_tables::get_t_shop_card(std::int32_t id) const {
    return first_with(m_shop_card, &s_t_shop_card::m_id, id);
}

const s_t_exp_flop* game_tables::get_t_exp_flop(std::int32_t id) const {
    return first_with(m_exp_flop, &s_t_exp_flop::m_id, id);
}

}  // namespace game
