#pragma once
// Scripted input for headless runs, one command a line ('#' starts a comment):
//   wait SECONDS                      game time before the next command
//   key_down KEY | key_up KEY         (left_alt, escape, space, w, a, s, d, p, f1..f5, j, k, l,
//                                     e, f, q, 1..4)
//   button_down NAME | button_up NAME a named input button
//   axis NAME VALUE                   a named input axis, VALUE in [-1, 1]
//   joystick X Y                      the on-screen joystick's drag, within the unit circle
//   press PATH                        clicks the button of the object at PATH ("canvas/quit/ok"),
//                                     or flips its toggle
//   type PATH TEXT                    a mouse click on the centre of the input field at PATH, then
//                                     TEXT (the rest of the line) typed into it
//   drag PATH DX DY SECONDS           the mouse pressed on the centre of PATH's rect, moved by
//                                     (DX, DY) pixels evenly over SECONDS (above 0), released;
//                                     the next command waits for the release
//   touch_down ID X Y | touch_move ID X Y | touch_up ID   a finger, in pixels from lower left
//   mouse_move X Y                    the pointer, in pixels from lower left
//   mouse_down BUTTON | mouse_up BUTTON   left, right or middle
//   wheel TURNS                       mouse wheel turns (positive away from the user)
// The clicks and drags are the mouse's, through the pointer dispatch, as a player's would be.
// A line that cannot be read stops the load. A line that cannot be done when it runs (no such
// object, button, input name; a button not shown or not interactable) is logged with its line.
// Commands run between frames, at the end of one, so what they feed is the next frame's input
// whichever of the two services was made first.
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
    bool finished() const { return m_next >= m_commands.size(); }

private:
    struct command {
        enum class kind {
            wait, key_down, key_up, button_down, button_up, axis, joystick, press, type, drag,
            touch_down, touch_move, touch_up, mouse_move, mouse_down, mouse_up, wheel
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
    void run(const command& c);
    void move_drag();
    // The centre of the rect of the object at `path`; false with the reason when there is none.
    bool centre_of(const std::string& path, glm::vec2& at, std::string& why) const;

    world& m_world;
    std::vector<command> m_commands;
    std::size_t m_next = 0;
    double m_resume_at = 0.0;
    std::optional<mouse_drag> m_drag;
};

std::optional<key> parse_key(std::string_view name);
std::optional<mouse_button> parse_mouse_button(std::string_view name);

}  // namespace engine
