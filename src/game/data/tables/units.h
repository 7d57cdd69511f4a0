/*
 * Value structs holding parsed combat rows, each with a static read that builds the record from a
 * row_reader and returns it by value. The templates of table_loader call R::read for a row and
 * store the result, so a struct can be loaded by them just by having that function. Skill, buffer
 * and rune records also derive from s_t_base, which supplies the m_values text list their read
 * fills. References between records are plain ids, neither resolved nor checked here.
 */
#pragma once
// Records of the unit, skill and combat tables: "t_skill", "t_att_base", "t_class", "t_unit",
// "t_buffer", "t_gune", "t_light", "t_build". Each record reads itself from one row (`read`).
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/tables/record_base.h"

namespace game {

// A forward declaration is enough because read takes the reader by reference; only the source file
// that defines read needs the full class.
class row_reader;

// Key: m_id + m_level.
struct s_t_skill : s_t_base {
    // Because the key is a sum, id and level pairs can collide: id 100 at level 3 and id 101 at
    // level 2 both give 103, and table_loader::dict refuses the later row. Ids need gaps wider
    // than the range of levels.
    std::int32_t m_id = 0;
    std::int32_t m_level = 0;
    std::string m_name;
    std::string m_des;
    std::string m_short_des;
    std::string m_icon;
    std::string m_action;
    // Stored as the raw integer of the cell; read does not check that it is one of the enum's
    // values.
    std::int32_t m_slot = 0;  // e_skill_slot
    std::int32_t m_res_type_0 = 0;
    std::int32_t m_res_num_0 = 0;
    std::int32_t m_res_type_1 = 0;
    std::int32_t m_res_num_1 = 0;
    std::int32_t m_type = 0;  // e_skill_type
    std::vector<std::int32_t> m_buffers;
    std::int32_t m_buffer_level = 0;
    std::int32_t m_connect = 0;
    // Empty when the table cell is "0", so users need no special case for a zero id from such a
    // cell.
    std::vector<std::int32_t> m_skills;
    std::int32_t m_enemy = 0;
    float m_max_dis = 0;
    float m_min_dis = 0;
    float m_time = 0;
    float m_cool_time = 0;
    float m_mp_cost = 0;
    std::int32_t m_move = 0;
    float m_physical = 0;
    float m_magic = 0;
    std::int32_t m_count = 0;

    static s_t_skill read(const row_reader& r);
};

// Adding a stat takes two edits: the field here and its pointer, at the matching column position,
// in the array inside read. Reordering the fields here alone changes nothing, since that array
// names them.
struct s_t_att_base {
    std::int32_t m_id = 0;
    float m_hp = 0;
    float m_hp_grow = 0;
    float m_hp_pro = 0;
    float m_phy_attack = 0;
    float m_phy_attack_grow = 0;
    float m_phy_attack_pro = 0;
    float m_magic_attack = 0;
    float m_magic_attack_grow = 0;
    float m_magic_attack_pro = 0;
    float m_phy_defense = 0;
    float m_phy_defense_grow = 0;
    float m_phy_defense_pro = 0;
    float m_magic_defense = 0;
    float m_magic_defense_grow = 0;
    float m_magic_defense_pro = 0;
    float m_critice_pe = 0;
    float m_hit = 0;
    float m_avd = 0;
    float m_regen = 0;
    float m_magic_dreadplate = 0;
    float m_physics_dreadplate = 0;
    float m_critice_value = 0;
    float m_block = 0;
    float m_build_num = 0;

    static s_t_att_base read(const row_reader& r);
};

// The floats from m_hp to m_block are filled through a pointer array in read, so a field added
// only here would stay 0.
struct s_t_class {
    std::int32_t m_id = 0;
    std::string m_name;
    std::string m_des;
    float m_hp = 0;
    float m_mp = 0;
    float m_phy_attack = 0;
    float m_magic_attack = 0;
    float m_phy_defense = 0;
    float m_magic_defense = 0;
    float m_critice_pe = 0;
    float m_hit = 0;
    float m_avd = 0;
    float m_hp_rec = 0;
    float m_magic_dreadplate = 0;
    float m_physics_dreadplate = 0;
    float m_critice_value = 0;
    float m_block = 0;

    static s_t_class read(const row_reader& r);
};

struct s_t_unit {
    std::int32_t m_id = 0;
    std::string m_name;
    std::string m_des;
    std::string m_model;
    std::string m_icon;
    std::int32_t m_class_id = 0;
    std::int32_t m_type = 0;  // e_unit_type
    std::int32_t m_level = 0;
    std::int32_t m_rank = 0;  // e_unit_rank
    float m_speed = 0;
    float m_pursue_time = 0;
    float m_find_range = 0;
    std::vector<std::int32_t> m_skills;
    std::vector<std::int32_t> m_gunes;
    std::vector<std::int32_t> m_buffers;
    std::vector<std::int32_t> m_drops;
    std::int32_t m_die_skill = 0;
    std::int32_t m_equip_quality = 0;
    std::int32_t m_equip_star = 0;
    std::int32_t m_equip_level = 0;
    std::int32_t m_handbook = 0;
    std::int32_t m_exp = 0;

    static s_t_unit read(const row_reader& r);
};

// Key: m_id + m_level.
struct s_t_buffer : s_t_base {
    // The summed key has the same limit as for skills: id 20 at level 2 and id 21 at level 1 both
    // give 22.
    std::int32_t m_id = 0;
    std::int32_t m_level = 0;
    std::string m_name;
    std::string m_des;
    std::string m_icon;
    std::string m_start_action;
    std::string m_end_action;
    std::int32_t m_type = 0;
    float m_time = 0;
    std::int32_t m_food_type = 0;

    static s_t_buffer read(const row_reader& r);
};

// A rune.
struct s_t_gune : s_t_base {
    std::int32_t m_id = 0;
    std::int32_t m_type = 0;
    std::int32_t m_role = 0;  // 1: given to the player
    std::string m_name;
    std::string m_des;
    std::string m_icon;
    // The declaration order differs from the table here: m_effect is column 8 and m_unlock column
    // 9. read assigns by name, so this does no harm.
    std::int32_t m_unlock = 0;
    std::string m_effect;

    static s_t_gune read(const row_reader& r);
};

// One brightness level of the player's lamp.
struct s_t_light {
    std::int32_t m_id = 0;
    float m_brightness = 0;
    std::int32_t m_time = 0;
    std::vector<std::int32_t> m_atts;  // e_unit_attribute
    // read guarantees the same length as m_atts, so one index serves both lists. Code that changes
    // one list later must change the other too.
    std::vector<float> m_values;       // multipliers, parallel to m_atts

    static s_t_light read(const row_reader& r);
};

// A buildable trap.
struct s_t_build {
    std::int32_t m_id = 0;
    std::string m_name;
    std::string m_des;
    std::string m_icon;
    std::int32_t m_box_id = 0;
    std::int32_t m_unit_id = 0;
    std::int32_t m_item_id = 0;

    static s_t_build read(const row_reader& r);
};

}  // namespace game
