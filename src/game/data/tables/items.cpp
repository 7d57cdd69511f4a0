/*
 * Fills the item and equipment records from table rows and carries the rules attached to them: the
 * weighted draw of extra attributes, colour parsing and the unlock checks. Readers take cells by
 * fixed column number and reject a row whose cell would break a later rule. The unlock checks join
 * two sources: the first-unlock table, reached through game_data and remembered in each record,
 * says which row belongs to a recipe, and the player's progress says whether that row is unlocked.
 */
#include "game/data/tables/items.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/data/game_data.h"
#include "game/data/number_format.h"
#include "game/data/player_progress.h"
#include "game/data/tables/row_reader.h"

namespace game {
namespace {

// The five main attributes, in the column order of the quality and slot tables.
constexpr e_unit_attribute k_main_attributes[] = {
    e_unit_attribute::e_max_hp,       e_unit_attribute::e_physical_attack, e_unit_attribute::e_magic_attack,
    e_unit_attribute::e_physical_def, e_unit_attribute::e_magic_def,
};

bool holds(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Gives -1 for a character that is not a hex digit, which get_color takes as a colour that does
// not parse.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The numbers are column positions in the sheet, so a column inserted there shifts every later one
// here.
s_t_item s_t_item::read(const row_reader& r) {
    s_t_item i;
    i.m_id = r.get_int(0);
    i.m_name = r.get_language(2);
    i.m_des = r.get_language(4);
    i.m_original_name = r.get_language(6);
    i.m_original_des = r.get_language(8);
    i.m_identify = r.get_int(9);
    i.m_identify_id = r.get_int(10);
    i.m_icon = r.get_text(11);
    i.m_model = r.get_text(12);
    i.m_drop_model = r.get_text(13);
    i.m_type = r.get_int(14);
    i.m_warehouse = r.get_int(15);
    i.m_slot = r.get_int(16);
    i.m_quality = r.get_int(17);
    i.m_set = r.get_int(18);
    i.m_skill = r.get_int(19);
    i.m_gune = r.get_int(20);
    i.m_destroy = r.get_int(21);
    i.m_stack = r.get_int(22);
    i.m_values = r.get_texts(23);
    i.m_sale_num = r.get_int(24);
    i.m_enhance_level = r.get_int(25);
    return i;
}

s_t_item_quality s_t_item_quality::read(const row_reader& r) {
    s_t_item_quality q;
    q.m_ex_att_num = r.get_ints(1);
    // The draw reads item 0 of a short list, so an empty cell would be read past its end.
    if (q.m_ex_att_num.empty()) r.fail(1, "needs an extra-attribute count (or count|weight pairs)");
    // A single item is a plain count, so only longer lists must pair up; an odd one would leave
    // its last count without a weight.
    if (q.m_ex_att_num.size() > 1 && q.m_ex_att_num.size() % 2 != 0)
        r.fail(1, "count|weight pairs need an even number of items");
    q.m_star_max = r.get_int(2);
    q.m_enhance_max = r.get_int(3);
    // Five attributes take three columns each, 4 to 18: the first uses 4, 5 and 6, the second 7, 8
    // and 9. The order of the three reads below is the column order.
    int column = 4;
    for (e_unit_attribute att : k_main_attributes) {
        q.m_att.push_back(att);
        q.m_base_value.push_back(r.get_float(column++));
        q.m_level.push_back(r.get_float(column++));
        q.m_star.push_back(r.get_float(column++));
    }
    return q;
}

std::int32_t s_t_item_quality::get_ex_att_num() const {
    if (m_ex_att_num.size() < 2) return m_ex_att_num.front();
    std::int32_t total = 0;
    // Weights sit at the odd positions: 1|70|2|30 adds up to 100.
    for (std::size_t i = 1; i < m_ex_att_num.size(); i += 2) total += m_ex_att_num[i];
    return get_ex_att_num(engine::random::range(0, total));
}

// Walks the running sum of weights and takes the first count whose sum is above the draw. With
// 1|70|2|30, a draw of 69 gives 1 (69 < 70), while 70 gives 2 (70 < 100). Having the draw as an
// argument makes the result repeatable.
std::int32_t s_t_item_quality::get_ex_att_num(std::int32_t draw) const {
    if (m_ex_att_num.size() < 2) return m_ex_att_num.front();
    std::int32_t sum = 0;
    for (std::size_t i = 0; i + 1 < m_ex_att_num.size(); i += 2) {
        sum += m_ex_att_num[i + 1];
        if (draw < sum) return m_ex_att_num[i];
    }
    // Reached when the draw is not below any running sum, such as 100 in a list whose weights add
    // up to 100.
    return 0;
}

s_t_equip_ex s_t_equip_ex::read(const row_reader& r) {
    s_t_equip_ex e;
    e.m_quality = r.get_int(0);
    e.m_slot = r.get_text(1);
    e.m_att = r.get_int(2);
    e.m_min = r.get_float(3);
    e.m_max = r.get_float(4);
    return e;
}

s_t_slot_att s_t_slot_att::read(const row_reader& r) {
    s_t_slot_att s;
    s.m_slot = r.get_int(0);
    s.m_name = r.get_text(1);
    int column = 2;
    // Columns 2 to 6 follow the order of k_main_attributes, so reordering that array would attach
    // values to the wrong attributes.
    for (e_unit_attribute att : k_main_attributes) s.m_value[att] = r.get_float(column++);
    return s;
}

s_t_stone_att s_t_stone_att::read(const row_reader& r) {
    s_t_stone_att s;
    s.m_id = r.get_int(0);
    s.m_name = r.get_text(1);
    s.m_icon = r.get_text(2);
    s.m_type = r.get_int(3);
    s.m_slot = r.get_text(4);
    s.m_att = r.get_int(5);
    s.m_min = r.get_float(6);
    s.m_max = r.get_float(7);
    return s;
}

s_t_drop s_t_drop::read(const row_reader& r) {
    s_t_drop d;
    d.m_id = r.get_int(0);
    d.m_pro = r.get_float(1);
    d.m_res_id = r.get_int(2);
    d.m_value_0 = r.get_int(3);
    d.m_value_1 = r.get_int(4);
    return d;
}

s_t_enhance s_t_enhance::read(const row_reader& r) {
    s_t_enhance e;
    e.m_id = r.get_int(0);
    e.m_level = r.get_int(1);
    e.m_value = r.get_float(2);
    e.m_gold = r.get_int(3);
    e.m_iron = r.get_int(4);
    e.m_star = r.get_int(5);
    e.m_common = r.get_int(6);
    e.m_skill_level = r.get_int(7);
    e.m_resonance = r.get_int(8);
    return e;
}

s_t_equip_decomp s_t_equip_decomp::read(const row_reader& r) {
    s_t_equip_decomp d;
    d.ID = r.get_int(0);
    d.quality = r.get_int(1);
    d.gold = r.get_int(2);
    d.iron = r.get_int(3);
    // Only a cell of exactly two numbers, id then count, names an item; otherwise both fields stay
    // 0.
    if (const auto item = r.get_ints(4); item.size() == 2) {
        d.item = item[0];
        d.item_num = item[1];
    }
    return d;
}

s_t_star s_t_star::read(const row_reader& r) {
    s_t_star s;
    s.ID = r.get_int(0);
    s.star = r.get_int(1);
    s.star_coe = r.get_float(2);
    // As with decomposition, a cell that does not hold exactly two numbers leaves the material
    // type and amount at 0.
    if (const auto materials = r.get_ints(3); materials.size() == 2) {
        s.type = materials[0];
        s.Star_Materials = materials[1];
    }
    return s;
}

s_t_equip_forge s_t_equip_forge::read(const row_reader& r) {
    s_t_equip_forge f;
    f.m_id = r.get_int(0);
    f.m_name = r.get_language(2);
    f.m_type = r.get_int(3);
    const auto unlock = r.get_ints(4);
    // The failure throws, so the two reads below never index a shorter list.
    if (unlock.size() < 2) r.fail(4, "needs an unlock type and an unlock id (type|id)");
    f.m_unlock_type = unlock[0];
    f.m_unlock_id = unlock[1];
    f.m_unlock_des = r.get_language(6);
    r.get_pairs(7, f.m_res_id, f.m_res_num);
    r.get_pairs(8, f.m_item_id, f.m_item_num);
    return f;
}

// A first-unlock row decides alone when there is one, even if the chapter condition is already
// met. The fallback is strict: an unlock id of 5 needs a chapter progress of at least 6.
bool s_t_equip_forge::m_unlock(const player_progress& p) const {
    if (const s_t_first_unlock* row = first_unlock_search::of(*this)) return row->m_unlock(p);
    return p.main_chapter_id() > m_unlock_id;
}

s_t_equip_draw s_t_equip_draw::read(const row_reader& r) {
    s_t_equip_draw d;
    d.m_id = r.get_int(0);
    d.m_diamond = r.get_int(1);
    d.m_diamond_10 = r.get_int(2);
    d.m_drop_id[e_draw_type::e_normal] = r.get_int(3);
    d.m_drop_id[e_draw_type::e_allowance] = r.get_int(4);
    return d;
}

s_t_attr_show s_t_attr_show::read(const row_reader& r) {
    s_t_attr_show a;
    a.m_text = r.get_language(2);
    a.m_form = r.get_text(3);
    // Checked while loading, so a bad form stops the table with its row and column instead of
    // giving format_number nothing to write later.
    if (!is_number_format(a.m_form)) r.fail(3, "'" + a.m_form + "' is not a number format (F0-F9, P0-P9)");
    return a;
}

s_t_color s_t_color::read(const row_reader& r) {
    s_t_color c;
    c.m_id = r.get_text(0);
    c.m_des = r.get_text(1);
    c.m_res = r.get_text(2);
    return c;
}

glm::vec4 s_t_color::get_color() const {
    const glm::vec4 white(1.0f);
    // Wraps to a huge number for an empty string; the test for empty comes first below, so neither
    // that count nor m_res[0] is used then.
    const std::size_t digits = m_res.size() - 1;
    if (m_res.empty() || m_res[0] != '#' || (digits != 3 && digits != 4 && digits != 6 && digits != 8))
        return white;
    std::vector<int> values;
    for (std::size_t i = 1; i < m_res.size(); ++i) {
        const int d = hex_digit(m_res[i]);
        // One bad digit discards the whole colour; no partly read value is returned.
        if (d < 0) return white;
        values.push_back(d);
    }
    // Short forms repeat each digit ("#F80" is "#FF8800"); a missing alpha is opaque.
    const bool short_form = digits <= 4;
    glm::vec4 colour(1.0f);
    // One digit per channel in the short forms, two in the long: "#F80" and "#FF8800" both give 3,
    // leaving alpha at 1.
    const std::size_t channels = short_form ? digits : digits / 2;
    for (std::size_t c = 0; c < channels; ++c) {
        // Multiplying by 17 repeats a digit, as 16 * d + d: F gives 255 and 8 gives 136 (hex 88).
        // In the long form "80" gives 8 * 16 + 0 = 128.
        const int v = short_form ? values[c] * 17 : values[2 * c] * 16 + values[2 * c + 1];
        colour[static_cast<int>(c)] = static_cast<float>(v) / 255.0f;
    }
    return colour;
}

s_t_create s_t_create::read(const row_reader& r) {
    s_t_create c;
    c.m_id = r.get_int(0);
    c.m_name = r.get_language(2);
    c.m_type = r.get_int(3);
    // A cell with fewer than two numbers means no ingredients and leaves both lists empty, without
    // going through the pair reader.
    if (r.get_ints(5).size() > 1) r.get_pairs(5, c.m_item_id, c.m_item_num);
    return c;
}

// A miss is not remembered by the search, so each call for a recipe without a row scans the table
// and logs again.
const s_t_first_unlock* s_t_create::m_first_unlock() const {
    const s_t_first_unlock* row = first_unlock_search::of(*this);
    if (!row) engine::log::error("缺少物品：" + std::to_string(m_id));
    return row;
}

// Unlike a forge recipe, one without a row has no chapter fallback: it stays locked, and the
// lookup logs it.
bool s_t_create::m_unlock(const player_progress& p) const {
    const s_t_first_unlock* row = m_first_unlock();
    return row && row->m_unlock(p);
}

s_t_create_item s_t_create_item::read(const row_reader& r) {
    s_t_create_item c;
    c.item_id = r.get_int(0);
    c.num = r.get_int(1);
    return c;
}

s_t_first_unlock s_t_first_unlock::read(const row_reader& r) {
    s_t_first_unlock f;
    f.m_id = r.get_int(0);
    f.m_type = r.get_int(2);
    f.m_item_id = r.get_int(3);
    return f;
}

// The player's list holds ids of first-unlock rows, so the match is on m_id and not on the recipe
// or goblin in m_item_id.
bool s_t_first_unlock::m_unlock(const player_progress& p) const { return holds(p.first_unlock(), m_id); }

std::string s_t_first_unlock::m_name() const {
    // The type is a raw table number; a value outside the handled kinds ends in the default and
    // gives an empty name, as does an id its table lacks.
    switch (static_cast<e_first_unlock_type>(m_type)) {
        case e_first_unlock_type::Forge:
        case e_first_unlock_type::Create:
            if (const s_t_item* item = game_data::instance().get_t_item(m_item_id)) return item->m_name;
            return {};
        case e_first_unlock_type::Goblin:
            if (const s_t_goblins* goblin = game_data::instance().get_t_goblins(m_item_id))
                return goblin->m_name;
            return {};
        default:
            return {};
    }
}

// The record is const here, yet its mutable _unlock is passed by reference, so the search can
// store the row it finds in it.
const s_t_first_unlock* first_unlock_search::of(const s_t_equip_forge& r) {
    return find(e_first_unlock_type::Forge, r.m_id, r._unlock);
}

const s_t_first_unlock* first_unlock_search::of(const s_t_create& r) {
    return find(e_first_unlock_type::Create, r.m_id, r._unlock);
}

const s_t_first_unlock* first_unlock_search::of(const s_t_goblins& r) {
    return find(e_first_unlock_type::Goblin, r.m_id, r._unlock);
}

// Scans the table on the first call and answers later ones from the cache. The stored pointer
// refers to a row held by game_data, so it is good only while that row stays in place.
const s_t_first_unlock* first_unlock_search::find(e_first_unlock_type type, std::int32_t id,
                                                  const s_t_first_unlock*& cache) {
    // Returned without comparing type or id, so a cache must belong to one record, and changing
    // that record's id after a successful search would still give the old row.
    if (cache) return cache;
    for (const s_t_first_unlock& row : game_data::instance().m_first_unlock)
        if (row.m_type == static_cast<std::int32_t>(type) && row.m_item_id == id) return cache = &row;
    // The cache stays null here, so a search made before the rows are loaded does not block a
    // later one from finding its row.
    return nullptr;
}

}  // namespace game
