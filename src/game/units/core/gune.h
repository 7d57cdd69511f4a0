#pragma once
// A rune instance on a unit record: a rune-table row and its per-run state.
#include <cstdint>

#include "game/data/tables/units.h"

namespace game {

class unit_data;

// Rune kinds (a rune row's m_type). Rows are made with id = kind, which the equipment code and
// the thorns rune rely on.
enum class e_gune : std::int32_t {
    e_bao_li = 0,       // violence
    e_ba_zhe = 1,       // overlord
    e_cheng_jie = 2,    // punishment
    e_shou_wei = 3,     // guard
    e_fan_she = 4,      // reflect
    e_di_kang = 5,      // resistance
    e_fu_su = 6,        // revive
    e_xue_niu = 7,      // maximum hit points
    e_yu_xue = 8,       // blood bath
    e_qiao_jiang = 9,   // no effect
    e_lian_cai = 10,    // better drops
    e_you_ying = 11,    // shadow (held, even locked)
    e_zhan_fang = 12,   // bloom
    e_shou_ge = 13,     // harvest
    e_jin_ji = 14,      // thorns
    e_d_mian_yi = 15,   // physical immunity (held, even locked)
    e_m_mian_yi = 16,   // magic immunity (held, even locked)
};

class gune {
public:
    const s_t_gune* m_t_gune = nullptr;
    unit_data* m_unit_data = nullptr;
    float m_shou_wei_time = 0.0f;  // game time of the last guard
    float m_you_ying_time = 0.0f;  // game time until which the shadow bonus holds
    bool m_fu_su = false;          // the revive has been used
    bool m_lock = false;           // unlocked by force

    // The rune kind (the row's m_type); 0 without a row.
    std::int32_t kind() const { return m_t_gune ? m_t_gune->m_type : 0; }
    // How many of the unit's worn pieces carry this rune's row.
    int get_num() const;
    // Unlocked by force or by enough worn pieces carrying the rune.
    bool unlock() const;
    float get_float(int index) const { return m_t_gune ? m_t_gune->get_value_float(index) : 0.0f; }
    int get_int(int index) const { return m_t_gune ? m_t_gune->get_value_int(index) : 0; }
    // Switches the rune's effects on for its unit, when it is unlocked. (This and end() are
    // defined beside the thorns component they add and remove, in units/skills.)
    void action();
    // Switches them off, unlocked or not.
    void end();
};

}  // namespace game
