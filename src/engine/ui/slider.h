#pragma once
// A slider: a value kept within [min, max] (either order), shown by a fill rect whose right
// anchor follows the value's fraction of the range. Listeners hear every change of the value.
// A prefab sets the range before the value, or the value is clamped into the default [0, 1].
#include "engine/assets/component_registry.h"
#include "engine/core/handle.h"
#include "engine/ui/listeners.h"
#include "engine/ui/rect.h"
#include "engine/ui/widget.h"

namespace engine {

class slider : public widget {
public:
    static void describe(fields<slider>& f) {
        f("m_fill_rect", &slider::m_fill_rect);
        f("m_min_value", &slider::min_value, &slider::set_min_value);
        f("m_max_value", &slider::max_value, &slider::set_max_value);
        f("m_value", &slider::value, &slider::set_value);
    }

    float min_value() const { return m_min; }
    float max_value() const { return m_max; }
    float value() const { return m_value; }
    // The range's ends re-clamp the value (telling the listeners when it moves); an end that is
    // not finite is ignored.
    void set_min_value(float v);
    void set_max_value(float v);
    // Clamped into the range; a value that is not a number is ignored. Listeners are called
    // with the new value when it differs from the old one.
    void set_value(float v);
    // The value's place in the range, 0 at min and 1 at max (0 for an empty range).
    float normalized_value() const;
    listeners<float>& on_value_changed() { return m_on_value_changed; }

    // The fill follows the value set before the rect was known (a prefab sets it last).
    void awake() override { show_fill(); }

    weak<rect> m_fill_rect;

private:
    void apply(float v);
    void show_fill();

    float m_min = 0.0f;
    float m_max = 1.0f;
    float m_value = 0.0f;
    listeners<float> m_on_value_changed;
};

}  // namespace engine
