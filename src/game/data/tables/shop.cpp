/*
 * Fills the shop, economy and survival records from table rows by fixed column numbers. The reader
 * throws on a bad cell, so a loader returns a record only after all its cells were read. Several
 * loaders skip columns, so inserting or moving a table column means renumbering the reads after
 * it. Lists that are used by position or in pairs have their length tested here, which spares
 * their users that test.
 */
#include "game/data/tables/shop.h"

#include <type_traits>

#include "game/data/cvs.h"
#include "game/data/tables/row_reader.h"
#include "game/data/tables/world.h"

namespace game {

namespace {

// A language cell whose text holds '|'-separated lines, without the lines equal to `dropped`.
std::vector<std::string> language_lines(const row_reader& r, int column, const std::string& dropped) {
    // The lookup comes before the split: the cell holds one id, and the separators are part of the
    // text it resolves to.
    std::vector<std::string> lines = split_bar_list(r.get_language(column));
    std::erase(lines, dropped);
    return lines;
}

// A '|' list of kind|value pairs split into two lists; read only when it has more than one item.
template <class Value>
void read_typed_pairs(const row_reader& r, int column, std::vector<std::int32_t>& kinds,
                      std::vector<Value>& values) {
    const auto items = r.get_texts(column);
    // This test comes before the odd-count test, so an empty cell or a lone "0" means no pairs and
    // leaves both lists as they were, while three items fail.
    if (items.size() <= 1) return;
    if (items.size() % 2 != 0)
        r.fail(column, "a pair list needs an even number of items, not " + std::to_string(items.size()));
    for (std::size_t i = 0; i < items.size(); i += 2) {
        int kind = 0;
        Value value{};
        bool parsed = parse_table_int(items[i], kind);
        // The value type picks the parser at compile time. `parsed` is carried through both steps,
        // so a good value cannot hide a bad kind.
        if constexpr (std::is_same_v<Value, float>)
            parsed = parsed && parse_table_float(items[i + 1], value);
        else
            parsed = parsed && parse_table_int(items[i + 1], value);
        if (!parsed) r.fail(column, "not a number pair: '" + items[i] + "|" + items[i + 1] + "'");
        // Both halves are added only after both have parsed, which keeps the two lists equally
        // long. "3|0.5|7|2" read with float values gives kinds 3, 7 and values 0.5, 2.
        kinds.push_back(kind);
        values.push_back(value);
    }
}

// Card type and weight pairs, drawn from pair by pair.
std::vector<std::int32_t> read_weights(const row_reader& r, int column) {
    auto items = r.get_ints(column);
    // An empty cell passes as no pairs, but a lone "0" is a list of one item and fails, unlike in
    // `read_typed_pairs`.
    if (items.size() % 2 != 0)
        r.fail(column, "needs card type and weight pairs, not " + std::to_string(items.size()) + " items");
    // The pairs stay interleaved: "1|30|2|70" is returned as four numbers, with types at even
    // positions and weights at odd ones.
    return items;
}

}  // namespace

s_t_shop s_t_shop::read(const row_reader& r) {
    s_t_shop s;
    s.ID = r.get_int(0);
    s.type = r.get_int(1);
    s.item = r.get_int(2);
    s.num = r.get_float(3);
    s.name = r.get_language(5);
    s.des = r.get_language(7);
    s.icon = r.get_text(8);
    s.limit = r.get_int(9);
    s.exchange = r.get_int(10);
    s.price = r.get_int(11);
    return s;
}

s_t_shop_re s_t_shop_re::read(const row_reader& r) {
    s_t_shop_re s;
    // Only the base part is assigned, from the loader of the other shop table, so a column change
    // there applies to both tables.
    static_cast<s_t_shop&>(s) = s_t_shop::read(r);
    return s;
}

s_t_price s_t_price::read(const row_reader& r) {
    s_t_price p;
    // The order of this array is the column order, from 0 to 6. All fields have the same type, so
    // a swapped pair would load without an error.
    std::int32_t* const fields[] = {
        &p.m_num,          &p.m_shop_price,  &p.m_stamina_price, &p.m_skill_book_price,
        &p.m_reborn_price, &p.m_quick_price, &p.m_weak_price};
    int column = 0;
    for (std::int32_t* field : fields) *field = r.get_int(column++);
    return p;
}

s_t_vip s_t_vip::read(const row_reader& r) {
    s_t_vip v;
    // Covers columns 0 to 13 in table order, which differs from the order of declaration:
    // `m_quick` is column 6 here, ahead of `m_resonance` and `m_stamina_num`.
    std::int32_t* const fields[] = {
        &v.m_vip,        &v.m_exp,        &v.m_bag,       &v.m_warehouse,   &v.m_stamina,
        &v.m_collection, &v.m_quick,      &v.m_resonance, &v.m_stamina_num, &v.m_resource,
        &v.m_shop_ref,   &v.m_reborn_num, &v.m_goblins,   &v.m_quick_time,
    };
    int column = 0;
    for (std::int32_t* field : fields) *field = r.get_int(column++);
    // The reward cell may name a language text that holds the reward list.
    read_reward(r, 14, r.get_language(14), v.m_reward_id, v.m_reward_num);
    // Lines that are just "0" are placeholders to this loader and do not reach the record.
    v.m_add_des = language_lines(r, 16, "0");
    v.m_des = language_lines(r, 18, "0");
    v.m_challenge_num = r.get_int(19);
    return v;
}

s_t_gift s_t_gift::read(const row_reader& r) {
    s_t_gift g;
    g.m_id = r.get_int(0);
    g.m_name = r.get_language(2);
    g.m_des = r.get_language(4);
    g.m_icon_path = r.get_text(5);
    g.m_type = r.get_int(6);
    g.m_vip_points = r.get_int(7);
    g.m_dimaonds = r.get_int(8);
    g.m_first_bonus = r.get_int(9);
    g.m_price = r.get_float(10);
    g.m_price_lang = r.get_language(11);
    // Kept as raw texts; the getters of `s_t_base` parse them on each use.
    g.m_values = r.get_texts(12);
    return g;
}

s_t_first_charge s_t_first_charge::read(const row_reader& r) {
    s_t_first_charge f;
    // The cell itself holds the reward list here, without the language lookup that the VIP table
    // uses.
    read_reward(r, 0, r.get_text(0), f.m_reward_id, f.m_reward_num);
    f.m_chapter = r.get_int(1);
    f.m_level = r.get_int(2);
    return f;
}

s_t_goblins s_t_goblins::read(const row_reader& r) {
    s_t_goblins g;
    g.m_id = r.get_int(0);
    g.m_name = r.get_language(2);
    g.m_des = r.get_language(4);
    g.m_icon_path = r.get_text(5);
    g.m_gold = r.get_float(6);
    g.m_iron = r.get_float(7);
    g.m_item = r.get_ints(8);
    return g;
}

s_t_skill_book s_t_skill_book::read(const row_reader& r) {
    s_t_skill_book b;
    b.m_id = r.get_int(0);
    b.m_name = r.get_language(2);
    b.m_des = r.get_language(4);
    const auto pos = r.get_floats(5);
    // The length is tested before indexing, and `fail` does not return. Items after the second are
    // ignored.
    if (pos.size() < 2)
        r.fail(5, "needs the x|y position of the book, has " + std::to_string(pos.size()) + " items");
    b.m_pos = {pos[0], pos[1]};
    b.m_type = r.get_int(6);
    b.m_icon = r.get_text(7);
    b.m_point = r.get_int(8);
    b.m_link = r.get_ints(9);
    // Attribute values are read as floats and skill levels as integers, by the type of the list
    // passed in.
    read_typed_pairs(r, 10, b.m_att_type, b.m_att_value);
    read_typed_pairs(r, 11, b.m_skill_id, b.m_skill_level);
    b.m_order = r.get_int(12);
    return b;
}

s_t_fashion s_t_fashion::read(const row_reader& r) {
    s_t_fashion f;
    f.m_id = r.get_int(0);
    f.m_name = r.get_language(2);
    f.m_model_path = r.get_text(3);
    f.m_icon_path = r.get_text(4);
    f.m_unlock_type = r.get_int(5);
    f.m_unlock_tip = r.get_language(6);
    // What each position means depends on `m_unlock_type`; `s_t_fashion::m_des` reads positions 0
    // and 1.
    f.m_values = r.get_texts(7);
    return f;
}

s_t_shop_card s_t_shop_card::read(const row_reader& r) {
    s_t_shop_card c;
    c.m_id = r.get_int(0);
    c.m_type = r.get_int(1);
    c.m_quality = r.get_int(2);
    c.m_name = r.get_language(4);
    c.m_des = r.get_language(6);
    c.m_skill = r.get_int(7);
    c.m_notice = r.get_language(9);
    c.m_icon_path = r.get_text(10);
    // Cards that share this number are compared with each other in `m_quality_max`.
    c.m_uid = r.get_int(11);
    c.m_rate = r.get_int(12);
    c.m_price = r.get_int(13);
    return c;
}

s_t_shop_card_pro s_t_shop_card_pro::read(const row_reader& r) {
    s_t_shop_card_pro p;
    p.m_num = r.get_int(0);
    p.m_price = r.get_int(1);
    p.m_type_pro = read_weights(r, 2);
    p.m_quality_max = r.get_int(3);
    return p;
}

s_t_exp_flop s_t_exp_flop::read(const row_reader& r) {
    s_t_exp_flop f;
    f.m_id = r.get_int(0);
    f.m_type = r.get_int(1);
    f.m_skill_id = r.get_int(2);
    // Each item of this cell is a language id of its own, while the description cell below is one
    // id whose text is split into lines.
    f.m_name = r.get_languages(4);
    f.m_des = language_lines(r, 6, "");
    f.m_icon = r.get_texts(7);
    f.m_item_des = r.get_languages(8);
    f.m_values = r.get_texts(9);
    return f;
}

s_t_exp_part s_t_exp_part::read(const row_reader& r) {
    s_t_exp_part p;
    p.m_level = r.get_int(0);
    p.m_exp = r.get_int(1);
    p.m_rate = read_weights(r, 2);
    // `get_floats` accepts a list of any length, so the minimum of two needs its own test.
    p.m_recover = r.get_floats(3);
    // Reaching the level restores both, by position.
    if (p.m_recover.size() < 2)
        r.fail(3, "needs the hit-point and mana fractions, has " + std::to_string(p.m_recover.size()) +
                      " items");
    p.m_stars = r.get_int(4);
    return p;
}

}  // namespace game
