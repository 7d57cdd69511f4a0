#pragma once
// One usable ability of one unit.
#include <cstdint>
#include <string>

#include "engine/core/handle.h"

namespace game {

class unit_ex;
struct skill_controller;

class skill {
public:
    std::int32_t m_id = 0;
    std::string m_name;
    std::int32_t m_skill_level = 0;
    engine::weak<unit_ex> m_release;
    float m_cool_duration = 0.0f;
    float m_cool_time = 0.0f;  // game time when the cool-down ends
    float m_release_time = 0.0f;
    const skill_controller* m_skill_controller = nullptr;

    // Begins a use: spends a charge, starts the cool-down and release window and plays the
    // skill's action on the releaser. `child` may be null.
    void release_start(unit_ex* child);
    // One strike of this skill on a target; true when it dealt damage.
    bool release(unit_ex& target, float damage_multiplier, const std::string& hit_action);
    // An area strike: resistances, both damages, the number in `color` after `prefix`, no defence.
    void halo_attack(unit_ex& target, const std::string& color, const std::string& prefix);
};

}  // namespace game
