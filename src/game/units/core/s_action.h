#pragma once
// The records an action set is made of: timed and event commands read from a unit's
// description, and the set that plays them on its own clock.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class skill;
struct action_word;

// One command of an action script.
struct s_action {
    std::string m_event;                // event id of an event command
    float m_time = 0.0f;                // start time, in set seconds, of a timed command
    std::string m_type;                 // the command word
    std::vector<std::string> m_values;  // v0, v1, ...
    std::vector<float> m_floats;        // the word's number attributes
    std::vector<std::int32_t> m_ints;   // the word's integer attributes
    std::vector<std::string> m_string;  // the word's name attributes
    // The word's table entry, resolved when the command was read; null for an unknown word and
    // for a command made in code, which is looked up when it runs.
    const action_word* m_word = nullptr;
};

// A target a stepping set plays its per-target part against; the handle reads null once the
// target's object is gone.
using target_ref = engine::weak<engine::object>;

struct s_action_set {
    std::string m_name;
    float m_speed = 1.0f;
    std::int32_t m_num = 1;   // weight among the sets of the same name
    std::int32_t m_step = 0;  // 1: plays once per queued target
    std::shared_ptr<skill> m_skill;
    std::int32_t m_pos = 0;  // index of the next timed command
    float m_time = 0.0f;     // the set's clock
    bool m_ex = false;       // read from the shared description
    std::vector<target_ref> m_target_unit;
    std::vector<s_action> m_actions;     // timed commands, in document order
    std::vector<s_action> m_actions_ex;  // event commands
    bool m_remove = false;

    // Time of the last timed command (0 when there is none).
    float last_time() const { return m_actions.empty() ? 0.0f : m_actions.back().m_time; }
    // Back to the start: position 0, clock 0, not removed.
    void rewind() {
        m_pos = 0;
        m_time = 0.0f;
        m_remove = false;
    }
};

// Commands bound to an animator state: one-line commands run on entering and leaving it, and
// "t|command" lines run at points of its normalised time.
struct s_animator_action {
    std::vector<std::string> m_enters;
    std::vector<std::string> m_exits;
    std::vector<std::string> m_times;
};

}  // namespace game
