#pragma once
// Input state of the current frame. Events fed between frames (by a window backend or a
// script) become this frame's state at the frame's start.
//
// Besides the keys there are named buttons (pressed and released like keys) and named axes
// (a value in [-1, 1]); the game adds the names it reads, and pressing or setting a name never
// added is refused.
#include <glm/glm.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace engine {

enum class key {
    left_alt, escape, space, w, a, s, d, p, f1, f2, f3, f4, f5,
    j, k, l, e, f, q, alpha1, alpha2, alpha3, alpha4, backspace, enter
};
enum class mouse_button { left, right, middle };

// A finger on the screen: its id stays the same while it is down.
struct touch {
    int id = 0;
    glm::vec2 position{0.0f};  // pixels from the screen's lower-left corner
    bool moved = false;        // down last frame too, somewhere else
};

class input : public world_system {
public:
    void press(key k) { m_keys.queue(k, true); }
    void release(key k) { m_keys.queue(k, false); }

    bool get_key(key k) const { return m_keys.held.count(k) > 0; }
    bool get_key_down(key k) const { return m_keys.down.count(k) > 0; }
    bool get_key_up(key k) const { return m_keys.up.count(k) > 0; }

    void add_button(std::string name);
    bool has_button(std::string_view name) const { return find(m_button_names, name) != npos; }
    // False for a name never added.
    bool press_button(std::string_view name) { return queue_button(name, true); }
    bool release_button(std::string_view name) { return queue_button(name, false); }
    // Held this frame, went down this frame, went up this frame (false for unknown names).
    bool get_button(std::string_view name) const { return in(m_buttons.held, name); }
    bool get_button_down(std::string_view name) const { return in(m_buttons.down, name); }
    bool get_button_up(std::string_view name) const { return in(m_buttons.up, name); }

    void add_axis(std::string name);
    bool has_axis(std::string_view name) const { return find(m_axis_names, name) != npos; }
    // Clamped to [-1, 1] from the next frame on; false for a name never added or a value that
    // is not a number.
    bool set_axis(std::string_view name, float value);
    // 0 for unknown names.
    float get_axis(std::string_view name) const;

    // Touches in the order they began. A touch going down with an id already down moves it;
    // moving or lifting an id that is not down does nothing.
    void touch_down(int id, glm::vec2 position);
    void touch_move(int id, glm::vec2 position) { move_touch(id, position); }
    void touch_up(int id);
    int touch_count() const { return static_cast<int>(m_touches.size()); }
    // The index-th touch (0 first); a default touch outside [0, touch_count()).
    touch get_touch(int index) const;

    void press(mouse_button b) { m_mouse.queue(b, true); }
    void release(mouse_button b) { m_mouse.queue(b, false); }
    bool get_mouse_button(mouse_button b) const { return m_mouse.held.count(b) > 0; }
    bool get_mouse_button_down(mouse_button b) const { return m_mouse.down.count(b) > 0; }
    bool get_mouse_button_up(mouse_button b) const { return m_mouse.up.count(b) > 0; }
    // Pixels from the screen's lower-left corner.
    glm::vec2 mouse_position() const { return m_mouse_position; }
    void set_mouse_position(glm::vec2 p) { m_mouse_position_next = p; }

    // The on-screen joystick's drag, within the unit circle (a longer drag keeps its direction;
    // one that is not finite is ignored).
    glm::vec2 joystick() const { return m_joystick; }
    void set_joystick(glm::vec2 v);

    // Whether a key, a mouse button or a finger went down this frame.
    bool any_down() const { return !m_keys.down.empty() || !m_mouse.down.empty() || m_touch_began; }

    // Wheel turns this frame: positive away from the user.
    float mouse_wheel() const { return m_wheel; }
    void add_mouse_wheel(float turns) { m_wheel_next += turns; }

    // Text typed this frame (UTF-8), in the order typed.
    const std::vector<std::string>& typed_text() const { return m_typed; }
    void type_text(std::string utf8) { m_typed_next.push_back(std::move(utf8)); }

    // Lifts every key, button, mouse button and finger and zeroes the axes from the next frame
    // on (the window lost focus: nothing stays held while the player is elsewhere).
    void release_all();

    // Whether a text field is taking typed text (the window then turns the system's text entry
    // on: its on-screen keyboard, its input method).
    bool text_input() const { return m_text_input; }
    void set_text_input(bool on) { m_text_input = on; }

    bool cursor_visible() const { return m_cursor_visible; }
    bool cursor_locked() const { return m_cursor_locked; }
    void set_cursor_visible(bool visible) { m_cursor_visible = visible; }
    void set_cursor_locked(bool locked) { m_cursor_locked = locked; }

    void begin_frame() override;

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    static std::size_t find(const std::vector<std::string>& names, std::string_view name);

    // Held, down and up sets of things pressed and released like keys.
    template <class Id>
    struct switches {
        std::set<Id> held, down, up;
        std::vector<std::pair<Id, bool>> queued;
        void queue(Id id, bool pressed) { queued.emplace_back(id, pressed); }
        // Also lifts what was pressed since the last frame began.
        void release_all() {
            std::set<Id> lifted = held;
            for (const auto& [id, pressed] : queued)
                if (pressed) lifted.insert(id);
            for (const Id& id : lifted) queue(id, false);
        }
        void apply() {
            down.clear();
            up.clear();
            for (const auto& [id, pressed] : queued) {
                if (pressed) {
                    if (held.insert(id).second) down.insert(id);
                } else if (held.erase(id) > 0) {
                    up.insert(id);
                }
            }
            queued.clear();
        }
    };
    bool queue_button(std::string_view name, bool pressed);
    bool move_touch(int id, glm::vec2 position);
    bool in(const std::set<std::size_t>& set, std::string_view name) const {
        const std::size_t i = find(m_button_names, name);
        return i != npos && set.count(i) > 0;
    }

    switches<key> m_keys;
    std::vector<std::string> m_button_names;
    switches<std::size_t> m_buttons;  // by index into m_button_names
    std::vector<std::string> m_axis_names;
    std::vector<float> m_axes, m_axes_next;  // by index into m_axis_names
    std::vector<touch> m_touches, m_touches_next;
    bool m_touch_began = false;  // a finger down now was not down last frame
    switches<mouse_button> m_mouse;
    glm::vec2 m_mouse_position{0.0f}, m_mouse_position_next{0.0f};
    glm::vec2 m_joystick{0.0f};
    float m_wheel = 0.0f, m_wheel_next = 0.0f;
    std::vector<std::string> m_typed, m_typed_next;
    bool m_text_input = false;
    bool m_cursor_visible = true;
    bool m_cursor_locked = false;
};

}  // namespace engine
