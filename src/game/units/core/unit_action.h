#pragma once
// How a unit's animations drive its script: `unit_action` runs commands when its animator state
// is entered, at points of each loop of the state and when it is left; `unit_action_link` raises
// an animator flag inside a combo window of the loop; `anim_event` hands the key of a clip's
// "input_event" to the unit's running action sets. Each animator has its own instances.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/state_behaviour.h"
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/units/core/s_action.h"

namespace game {

class unit_ex;

// A timed command: run on the first update past `m_time` of the loop.
struct unit_action_set {
    float m_time = 0.0f;
    std::string m_value;
    s_action m_command;  // m_value resolved against the words
};

class unit_action : public engine::state_behaviour {
public:
    static void describe(engine::behaviour_fields<unit_action>& f);

    std::vector<unit_action_set> m_values;
    int m_pos = 0;
    std::int32_t m_skill = 0;
    std::string m_skill_name;
    engine::weak<unit_ex> m_unit;
    int m_index = 0;
    bool m_debug = false;
    std::string m_name = "null";
    bool m_loop = false;
    std::vector<std::string> m_time_actions;
    std::vector<std::string> m_enter_actions;
    std::vector<std::string> m_exit_actions;

    void on_state_enter(engine::animator& a, const engine::animator_state_info& state) override;
    void on_state_update(engine::animator& a, const engine::animator_state_info& state) override;
    void on_state_exit(engine::animator& a, const engine::animator_state_info& state) override;

private:
    // Reads the time list into records; a string that is not "time|command" or names an
    // unknown word is logged and left out.
    void read_times();
    void run(const std::vector<std::string>& commands);
    bool m_found = false;
};

class unit_action_link : public engine::state_behaviour {
public:
    static void describe(engine::behaviour_fields<unit_action_link>& f);

    glm::vec2 m_range{0.0f};
    std::string m_name;

    void on_state_enter(engine::animator& a, const engine::animator_state_info& state) override;
    void on_state_update(engine::animator& a, const engine::animator_state_info& state) override;
};

class anim_event : public engine::component {
public:
    static void describe(engine::fields<anim_event>& f);

    engine::weak<unit_ex> m_unit;

    void on_animation_event(std::string_view name, std::string_view argument) override;
    void input_event(std::string_view key);
    void WeaponSwitch() {}
    void Hit() {}
};

}  // namespace game
