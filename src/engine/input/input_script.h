#pragma once
// Scripted input for headless runs, one command a line ('#' starts a comment):
//   wait SECONDS                      game time before the next command
//   key_down KEY | key_up KEY         (left_alt, escape, space, w, a, s, d, p, f1..f5, j, k, l,
//                                     e, f, q, 1..4)
//   button_down NAME | button_up NAME a named input button
//   axis NAME VALUE                   a named input axis, VALUE in [-1, 1]
//   joystick X Y                      the on-screen joystick's drag, within the unit circle
//   press PATH                        a finger's tap on the object at PATH ("canvas/quit/ok"):
//                                     its event trigger's down, up and click, then its button's
//                                     click or its toggle's flip
//   hold PATH SECONDS                 a finger held on PATH for SECONDS (above 0) of game time:
//                                     the trigger's down now, at the end its up and click and the
//                                     button's click; the next command waits for the release
//   type PATH TEXT                    a mouse click on the centre of the input field at PATH, then
//                                     TEXT (the rest of the line) typed into it
//   drag PATH DX DY SECONDS           the mouse pressed on the centre of PATH's rect, moved by
//                                     (DX, DY) pixels evenly over SECONDS (above 0), released;
//                                     the next command waits for the release
//   touch_down ID X Y | touch_move ID X Y | touch_up ID   a finger, in pixels from lower left
//   mouse_move X Y                    the pointer, in pixels from lower left
//   mouse_down BUTTON | mouse_up BUTTON   left, right or middle
//   wheel TURNS                       mouse wheel turns (positive away from the user)
//   wait_for PATH SECONDS             holds the script until the object at PATH is shown, for at
//                                     most SECONDS of real time (a time-out is logged)
//   quit                              ends the run as the player quitting does
// The clicks and drags are the mouse's, through the pointer dispatch, as a player's would be.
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
    bool finished() const { return m_next >= m_commands.size() && !m_waiting_for && !m_hold; }

private:
    struct command {
        enum class kind {
            wait, key_down, key_up, button_down, button_up, axis, joystick, press, hold, type, drag,
            touch_down, touch_move, touch_up, mouse_move, mouse_down, mouse_up, wheel, wait_for, quit
        };
        kind what = kind::wait;
        int line = 0;
        key k = key::space;
        mouse_button button = mouse_button::left;
        int id = 0;
        std::string name;  // button, axis or object path
        std::string words;  // typed text
        float a = 0.0f, b = 0.0f, seconds = 0.0f;
    };
    // A drag of the mouse in progress.
    struct mouse_drag {
        glm::vec2 from{0.0f}, to{0.0f};
        double began = 0.0;
        float seconds = 0.0f;
    };
    // A finger held by `hold`, lifted when its time is up.
    struct finger_hold {
        const command* by = nullptr;
        double until = 0.0;
    };
    void run(const command& c);
    void move_drag();
    void lift_finger();
    // The centre of the rect of the object at `path`; false with the reason when there is none.
    bool centre_of(const std::string& path, glm::vec2& at, std::string& why) const;
    // Whether a wait_for still holds the script.
    bool waiting();

    world& m_world;
    std::vector<command> m_commands;
    std::size_t m_next = 0;
    double m_resume_at = 0.0;
    std::optional<mouse_drag> m_drag;
    std::optional<finger_hold> m_hold;
    const command* m_waiting_for = nullptr;
    std::chrono::steady_clock::time_point m_wait_deadline;
};

std::optional<key> parse_key(std::string_view name);
std::optional<mouse_button> parse_mouse_button(std::string_view name);

}  // namespace engine
