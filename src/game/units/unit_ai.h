#pragma once
// The controller of a unit: chooses and releases skills, moves toward targets.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/core/message.h"

namespace game {

class unit_ex;
class skill;
class unit_move;

// Threat per unit, for choosing targets.
class ai_find_target : public engine::component {
public:
    void set_target_enmity(unit_ex* unit, float amount);
};

enum class ai_type : std::int32_t { defense = 0, charge = 1, patrol = 2, hunter = 3 };

class unit_ai : public engine::component, public IMessage {
public:
    ai_type m_ai_type = ai_type::defense;
    engine::weak<unit_ex> m_unit;
    engine::weak<game::unit_move> m_unit_move;
    glm::vec3 m_move{0.0f};  // the wanted direction
    engine::weak<unit_ex> m_skill_target;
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

    // Binds the unit and its motor.
    void init();
    // The per-frame gate: false while the unit is inactive, paused, stunned or dead.
    bool activate();
    // Walks along m_move.
    void unit_move();
    void stop_move(bool update_animation);
    // Whether an obstacle hides `target` from the unit.
    bool raycast(const engine::object& target);

    void message(s_message&) override {}
};

}  // namespace game
