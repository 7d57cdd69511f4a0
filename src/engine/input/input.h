#pragma once
// Input state of the current frame. Events fed between frames (by a window backend or a
// script) become this frame's state at the frame's start.
#include <glm/glm.hpp>
#include <set>
#include <vector>

#include "engine/core/world.h"

namespace engine {

enum class key { left_alt, escape, space, w, a, s, d, f1, f2, f3, f4, f5 };

class input : public world_system {
public:
    void press(key k) { m_queued.push_back({k, true}); }
    void release(key k) { m_queued.push_back({k, false}); }

    bool get_key(key k) const { return m_held.count(k) > 0; }
    bool get_key_down(key k) const { return m_down.count(k) > 0; }
    bool get_key_up(key k) const { return m_up.count(k) > 0; }

    // The on-screen joystick's direction, each axis in [-1, 1].
    glm::vec2 joystick() const { return m_joystick; }
    void set_joystick(glm::vec2 v) { m_joystick = glm::clamp(v, glm::vec2(-1.0f), glm::vec2(1.0f)); }

    bool cursor_visible() const { return m_cursor_visible; }
    bool cursor_locked() const { return m_cursor_locked; }
    void set_cursor_visible(bool visible) { m_cursor_visible = visible; }
    void set_cursor_locked(bool locked) { m_cursor_locked = locked; }

    void begin_frame() override;

private:
    struct event {
        key k;
        bool pressed;
    };
    std::vector<event> m_queued;
    std::set<key> m_held, m_down, m_up;
    glm::vec2 m_joystick{0.0f};
    bool m_cursor_visible = true;
    bool m_cursor_locked = false;
};

}  // namespace engine
