/*
 * Collects input events between frames and turns them into one steady state per frame. Most
 * feeding calls write to a queue or a "next" copy, and begin_frame moves those into the fields the
 * getters read; the joystick alone is set directly. Buttons and axes are looked up by name, then
 * handled by index.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::size_t input::find(const std::vector<std::string>& names, std::string_view name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? npos : static_cast<std::size_t>(it - names.begin());
}

void input::add_button(std::string name) {
    // Names are only ever appended, so an index already held in m_buttons keeps its meaning; a
    // duplicate name is ignored.
    if (!has_button(name)) m_button_names.push_back(std::move(name));
}

bool input::queue_button(std::string_view name, bool pressed) {
    const std::size_t i = find(m_button_names, name);
    if (i == npos) return false;
    m_buttons.queue(i, pressed);
    return true;
}

void input::add_axis(std::string name) {
    if (has_axis(name)) return;
    m_axis_names.push_back(std::move(name));
    m_axes.push_back(0.0f);
    m_axes_next.push_back(0.0f);
}

bool input::set_axis(std::string_view name, float value) {
    const std::size_t i = find(m_axis_names, name);
    // NaN is refused before the clamp, whose comparisons would let it through.
    if (i == npos || std::isnan(value)) return false;
    m_axes_next[i] = std::clamp(value, -1.0f, 1.0f);
    return true;
}

float input::get_axis(std::string_view name) const {
    const std::size_t i = find(m_axis_names, name);
    return i == npos ? 0.0f : m_axes[i];
}

bool input::move_touch(int id, glm::vec2 position) {
    for (auto& t : m_touches_next)
        if (t.id == id) {
            t.position = position;
            return true;
        }
    return false;
}

void input::touch_down(int id, glm::vec2 position) {
    if (!move_touch(id, position)) m_touches_next.push_back({id, position});
}

void input::touch_up(int id) {
    std::erase_if(m_touches_next, [id](const touch& t) { return t.id == id; });
}

touch input::get_touch(int index) const {
    return index >= 0 && index < touch_count() ? m_touches[static_cast<std::size_t>(index)] : touch{};
}

void input::set_joystick(glm::vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    const float length = glm::length(v);
    // A drag of (3, 4) has length 5 and becomes (0.6, 0.8).
    m_joystick = length > 1.0f ? v / length : v;
}

void input::release_all() {
    m_keys.release_all();
    m_buttons.release_all();
    m_mouse.release_all();
    std::fill(m_axes_next.begin(), m_axes_next.end(), 0.0f);
    m_touches_next.clear();
}

void input::begin_frame() {
    m_keys.apply();
    m_buttons.apply();
    m_axes = m_axes_next;
    m_mouse.apply();
    m_mouse_position = m_mouse_position_next;
    std::vector<touch> now = m_touches_next;
    m_touch_began = false;
    // Compared by id with m_touches, which still holds last frame's fingers and so must be
    // replaced only after this loop.
    for (touch& t : now) {
        const auto before = std::find_if(m_touches.begin(), m_touches.end(), [&t](const touch& o) { return o.id == t.id; });
        t.moved = before != m_touches.end() && before->position != t.position;
        if (before == m_touches.end()) m_touch_began = true;
    }
    m_touches = std::move(now);
    m_wheel = m_wheel_next;
    m_wheel_next = 0.0f;
    // After the swap m_typed_next holds last frame's text, hence the clear.
    m_typed.swap(m_typed_next);
    m_typed_next.clear();
}

}  // namespace engine
