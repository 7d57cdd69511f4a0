/*
 * Turns one table row into one combat record by copying cells, picked by fixed column index, into
 * named fields. table_loader reaches these functions through R::read, once for each row it stores,
 * and they keep no state between calls. Column numbers count from 0 and are the only link between
 * a table's layout and its struct, so a column inserted in an asset shifts the later indexes here.
 * Gaps in the numbering are columns that are not read. Only the lamp record checks one column
 * against another.
 */
#include "game/data/tables/units.h"

#include "game/data/tables/row_reader.h"

namespace game {

s_t_skill s_t_skill::read(const row_reader& r) {
    s_t_skill s;
    s.m_id = r.get_int(0);
    s.m_level = r.get_int(1);
    // Columns 2, 4 and 6 are skipped: each of the three language texts of a skill sits one column
    // after an unread one.
    s.m_name = r.get_language(3);
    s.m_des = r.get_language(5);
    s.m_short_des = r.get_language(7);
    s.m_icon = r.get_text(8);
    s.m_action = r.get_text(9);
    s.m_slot = r.get_int(10);
    s.m_res_type_0 = r.get_int(11);
    s.m_res_num_0 = r.get_int(12);
    s.m_res_type_1 = r.get_int(13);
    s.m_res_num_1 = r.get_int(14);
    s.m_type = r.get_int(15);
    s.m_buffers = r.get_ints(16);
    s.m_buffer_level = r.get_int(17);
    s.m_connect = r.get_int(18);
    // A cell holding exactly "0" means no skills, so m_skills keeps its empty default. The test is
    // on the text: "0" gives an empty list, while "12" or "00" goes to get_ints.
    if (r.get_text(19) != "0") s.m_skills = r.get_ints(19);
    s.m_enemy = r.get_int(20);
    // The larger bound comes first in the table: column 21 is the maximum, column 22 the minimum.
    s.m_max_dis = r.get_float(21);
    s.m_min_dis = r.get_float(22);
    s.m_time = r.get_float(23);
    s.m_cool_time = r.get_float(24);
    s.m_mp_cost = r.get_float(25);
    s.m_move = r.get_int(26);
    s.m_physical = r.get_float(27);
    s.m_magic = r.get_float(28);
    s.m_count = r.get_int(29);
    // m_values is inherited from s_t_base and stays a list of texts; no item is converted to a
    // number at load.
    s.m_values = r.get_texts(30);
    return s;
}

s_t_att_base s_t_att_base::read(const row_reader& r) {
    s_t_att_base a;
    a.m_id = r.get_int(0);
    // The array order is the column order, not just a list of fields: entry 0 (m_hp) takes column
    // 1 and the last of the 24 entries (m_build_num) takes column 24. Swapping two entries swaps
    // their data without any error, and a new field stays 0 until it is added here.
    float* const fields[] = {
        &a.m_hp,
        &a.m_hp_grow,
        &a.m_hp_pro,
        &a.m_phy_attack,
        &a.m_phy_attack_grow,
        &a.m_phy_attack_pro,
        &a.m_magic_attack,
        &a.m_magic_attack_grow,
        &a.m_magic_attack_pro,
        &a.m_phy_defense,
        &a.m_phy_defense_grow,
        &a.m_phy_defense_pro,
        &a.m_magic_defense,
        &a.m_magic_defense_grow,
        &a.m_magic_defense_pro,
        &a.m_critice_pe,
        &a.m_hit,
        &a.m_avd,
        &a.m_regen,
        &a.m_magic_dreadplate,
        &a.m_physics_dreadplate,
        &a.m_critice_value,
        &a.m_block,
        &a.m_build_num,
    };
    int column = 1;
    for (float* field : fields) *field = r.get_float(column++);
    return a;
}

s_t_class s_t_class::read(const row_reader& r) {
    s_t_class c;
    c.m_id = r.get_int(0);
    // Class name and description are read with get_text, unlike the unit name, which goes through
    // get_language.
    c.m_name = r.get_text(1);
    c.m_des = r.get_text(2);
    float* const fields[] = {
        &c.m_hp,
        &c.m_mp,
        &c.m_phy_attack,
        &c.m_magic_attack,
        &c.m_phy_defense,
        &c.m_magic_defense,
        &c.m_critice_pe,
        &c.m_hit,
        &c.m_avd,
        &c.m_hp_rec,
        &c.m_magic_dreadplate,
        &c.m_physics_dreadplate,
        &c.m_critice_value,
        &c.m_block,
    };
    // The floats start after id, name and description, so m_hp takes column 3 and m_block, the
    // fourteenth entry, column 16.
    int column = 3;
    for (float* field : fields) *field = r.get_float(column++);
    return c;
}

s_t_unit s_t_unit::read(const row_reader& r) {
    s_t_unit u;
    u.m_id = r.get_int(0);
    // Column 1 is not read. Of the unit's texts only the name uses get_language; the description
    // is taken with get_text.
    u.m_name = r.get_language(2);
    u.m_des = r.get_text(3);
    u.m_model = r.get_text(4);
    u.m_icon = r.get_text(5);
    u.m_class_id = r.get_int(6);
    u.m_type = r.get_int(7);
    u.m_level = r.get_int(8);
    u.m_rank = r.get_int(9);
    u.m_speed = r.get_float(10);
    u.m_pursue_time = r.get_float(11);
    u.m_find_range = r.get_float(12);
    u.m_skills = r.get_ints(13);
    u.m_gunes = r.get_ints(14);
    u.m_buffers = r.get_ints(15);
    u.m_drops = r.get_ints(16);
    u.m_die_skill = r.get_int(17);
    u.m_equip_quality = r.get_int(18);
    u.m_equip_star = r.get_int(19);
    u.m_equip_level = r.get_int(20);
    u.m_handbook = r.get_int(21);
    u.m_exp = r.get_int(22);
    return u;
}

s_t_buffer s_t_buffer::read(const row_reader& r) {
    s_t_buffer b;
    b.m_id = r.get_int(0);
    b.m_level = r.get_int(1);
    b.m_name = r.get_text(2);
    b.m_des = r.get_text(3);
    b.m_icon = r.get_text(4);
    b.m_start_action = r.get_text(5);
    b.m_end_action = r.get_text(6);
    b.m_type = r.get_int(7);
    b.m_time = r.get_float(8);
    // Fills the text list inherited from s_t_base, as in s_t_skill::read.
    b.m_values = r.get_texts(9);
    b.m_food_type = r.get_int(10);
    return b;
}

s_t_gune s_t_gune::read(const row_reader& r) {
    s_t_gune g;
    g.m_id = r.get_int(0);
    g.m_type = r.get_int(1);
    g.m_role = r.get_int(2);
    g.m_name = r.get_language(4);
    g.m_des = r.get_language(6);
    g.m_icon = r.get_text(7);
    g.m_effect = r.get_text(8);
    g.m_unlock = r.get_int(9);
    g.m_values = r.get_texts(10);
    return g;
}

// Two atts with one value fail the row at column 4, the values cell; two empty lists have equal
// sizes and pass.
s_t_light s_t_light::read(const row_reader& r) {
    s_t_light l;
    l.m_id = r.get_int(0);
    l.m_brightness = r.get_float(1);
    l.m_time = r.get_int(2);
    l.m_atts = r.get_ints(3);
    l.m_values = r.get_floats(4);
    // The lamp pairs them by position; a missing partner would shift every multiplier.
    if (l.m_atts.size() != l.m_values.size())
        r.fail(4, "values must pair with atts: " + std::to_string(l.m_atts.size()) + " atts, " +
                      std::to_string(l.m_values.size()) + " values");
    return l;
}

s_t_build s_t_build::read(const row_reader& r) {
    s_t_build b;
    b.m_id = r.get_int(0);
    b.m_name = r.get_language(2);
    b.m_des = r.get_language(4);
    b.m_icon = r.get_text(5);
    // The three ids are stored as read; whether the box, unit or item exists is not checked here.
    b.m_box_id = r.get_int(6);
    b.m_unit_id = r.get_int(7);
    b.m_item_id = r.get_int(8);
    return b;
}

}  // namespace game
