#pragma once
// A rune instance on a unit record: a rune-table row and its per-run state.
#include <cstdint>

namespace game {

class unit_data;

class gune {
public:
    std::int32_t m_type = 0;  // the rune kind (the row's m_type)
    unit_data* m_unit_data = nullptr;
    float m_shou_wei_time = 0.0f;
    float m_you_ying_time = 0.0f;
    bool m_fu_su = false;
    bool m_lock = false;

    // Unlocked by force or by enough worn pieces carrying the rune.
    bool unlock() const;
    float get_float(int index) const;
    // Switches the rune's effects on for its unit.
    void action();
};

}  // namespace game
