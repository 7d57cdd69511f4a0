/*
 * Keeps the value inside its range and the fill rect in step with it; every change of the value
 * goes through apply.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

static const register_component<slider> registration{"slider"};

void slider::set_min_value(float v) {
    if (!std::isfinite(v) || !change(m_min, v)) return;
    apply(m_value);
    // The fraction changes even when the value does not: 5 of 10 becomes 5 of 20, so the fill
    // drops from 0.5 to 0.25.
    show_fill();
}

void slider::set_max_value(float v) {
    if (!std::isfinite(v) || !change(m_max, v)) return;
    apply(m_value);
    show_fill();
}

void slider::set_value(float v) {
    if (std::isnan(v)) return;
    apply(v);
}

void slider::apply(float v) {
    const float clamped = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
    if (!change(m_value, clamped)) return;
    show_fill();
    m_on_value_changed.invoke(m_value);
}

// Reversed ends work too: from 10 to 0, 7.5 gives -2.5 / -10 = 0.25.
float slider::normalized_value() const { return m_max == m_min ? 0.0f : (m_value - m_min) / (m_max - m_min); }

void slider::show_fill() {
    if (rect* fill = m_fill_rect.get()) fill->set_anchor_max({normalized_value(), fill->anchor_max().y});
}

}  // namespace engine
