#pragma once
// The controller of a unit: chooses and releases skills, moves toward targets.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class unit_ex;
class skill;

// Threat per unit, for choosing targets.
class ai_find_target : public engine::component {
public:
    void set_target_enmity(unit_ex* unit, float amount);
};

class unit_ai : public engine::component {
public:
    engine::weak<ai_find_target> m_ai_find_target;
    float m_stun_time = 0.0f;  // seconds of stun left
    std::vector<std::string> m_select_skills;  // skill names to choose next
    float m_skill_delay = 0.0f;
    float m_lock_time = 0.0f;  // game time until which the controller waits
    bool m_lookat_skill_target = false;
    float m_aim_ik_weight = 0.0f;
    engine::weak<unit_ex> m_uav;  // the unit's drone
    std::shared_ptr<skill> m_skill;  // the skill being released

    void release_skill(const std::string& name);
    void set_stun_time(float seconds);
    void add_uav(std::int32_t unit_id, std::int32_t level);
    void move_to_target();
    // Stands still, the animation following when asked.
    void stop_move(bool update_anim = true);
};

}  // namespace game
