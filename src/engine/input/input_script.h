#pragma once
// Scripted input for headless runs, one command a line ('#' starts a comment):
//   wait SECONDS          game time before the next command
//   key_down KEY | key_up KEY    (left_alt, escape, space, w, a, s, d, f1..f5)
//   joystick X Y          joystick direction, each in [-1, 1]
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {

class input_script : public world_system {
public:
    explicit input_script(world& w) : m_world(w) {}
    // Parses the script; false with "line N: reason" on the first bad line.
    bool load(std::string_view text, std::string& error);
    void begin_frame() override;
    bool finished() const { return m_next >= m_commands.size(); }

private:
    struct command {
        enum class kind { wait, key_down, key_up, joystick } what;
        key k = key::space;
        float a = 0.0f, b = 0.0f;
    };
    world& m_world;
    std::vector<command> m_commands;
    std::size_t m_next = 0;
    double m_resume_at = 0.0;
};

std::optional<key> parse_key(std::string_view name);

}  // namespace engine
