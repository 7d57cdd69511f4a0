/*
 * Plain value records for one base-attribute row, one class row and one unit row, without methods;
 * numbers start at zero and texts and lists start empty, so a default-built record has no
 * undefined values.
 */
#pragma once
// Records of the unit, class and base-attribute tables.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct s_t_att_base {
    std::int32_t m_id = 0;
    // Five stats, from here to m_magic_defense, are triples: the plain value, its _grow and its
    // _pro. The fields after them are single values.
    float m_hp = 0, m_hp_grow = 0, m_hp_pro = 0;
    float m_phy_attack = 0, m_phy_attack_grow = 0, m_phy_attack_pro = 0;
    float m_magic_attack = 0, m_magic_attack_grow = 0, m_magic_attack_pro = 0;
    float m_phy_defense = 0, m_phy_defense_grow = 0, m_phy_defense_pro = 0;
    float m_magic_defense = 0, m_magic_defense_grow = 0, m_magic_defense_pro = 0;
    float m_critice_pe = 0, m_hit = 0, m_avd = 0, m_regen = 0, m_magic_dreadplate = 0, m_physics_dreadplate = 0;
    float m_critice_value = 0, m_block = 0, m_build_num = 0;
};

struct s_t_class {
    std::int32_t m_id = 0;
    std::string m_name, m_des;
    float m_hp = 0, m_mp = 0, m_phy_attack = 0, m_magic_attack = 0, m_phy_defense = 0, m_magic_defense = 0;
    float m_critice_pe = 0, m_hit = 0, m_avd = 0, m_hp_rec = 0, m_magic_dreadplate = 0, m_physics_dreadplate = 0;
    float m_critice_value = 0, m_block = 0;
};

struct s_t_unit {
    std::int32_t m_id = 0;
    std::string m_name, m_des, m_model, m_icon;
    // m_class_id is a bare number; nothing in this struct ties it to an s_t_class or checks that
    // one exists.
    std::int32_t m_class_id = 0, m_type = 0, m_level = 0, m_rank = 0;
    float m_speed = 0, m_pursue_time = 0, m_find_range = 0;
    std::vector<std::int32_t> m_skills, m_gunes, m_buffers, m_drops;
    std::int32_t m_die_skill = 0, m_equip_quality = 0, m_equip_star = 0, m_equip_level = 0, m_handbook = 0, m_exp = 0;
};

}  // namespace game
