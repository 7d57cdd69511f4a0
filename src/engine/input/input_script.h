#pragma once
// Scripted input for headless runs, one command a line ('#' starts a comment):
//   wait SECONDS                      game time before the next command
//   key_down KEY | key_up KEY         (left_alt, escape, space, w, a, s, d, p, f1..f5, j, k, l,
//                                     e, f, q, 1..4)
//   button_down NAME | button_up NAME a named input button
//   axis NAME VALUE                   a named input axis, VALUE in [-1, 1]
//   joystick X Y                      the on-screen joystick's drag, within the unit circle
//   press PATH                        clicks the button of the object at PATH ("canvas/quit/ok")
//   wait_for PATH SECONDS             holds the script until the object at PATH is shown, for at
//                                     most SECONDS of real time (a time-out is logged)
//   quit                              ends the run as the player quitting does
// A line that cannot be read stops the load. A line that cannot be done when it runs (no such
// object, button, input name; a button not shown or not interactable) is logged with its line.
// Commands run between frames, at the end of one, so what they feed is the next frame's input
// whichever of the two services was made first.
#include <chrono>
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
    void end_frame() override;
    bool finished() const { return m_next >= m_commands.size() && !m_waiting_for; }

private:
    struct command {
        enum class kind {
            wait,
            key_down,
            key_up,
            button_down,
            button_up,
            axis,
            joystick,
            press,
            wait_for,
            quit
        };
        kind what = kind::wait;
        int line = 0;
        key k = key::space;
        std::string name;  // button, axis or object path
        float a = 0.0f, b = 0.0f;
    };
    void run(const command& c);
    // Whether a wait_for still holds the script.
    bool waiting();

    world& m_world;
    std::vector<command> m_commands;
    std::size_t m_next = 0;
    double m_resume_at = 0.0;
    const command* m_waiting_for = nullptr;
    std::chrono::steady_clock::time_point m_wait_deadline;
};

std::optional<key> parse_key(std::string_view name);

}  // namespace engine
