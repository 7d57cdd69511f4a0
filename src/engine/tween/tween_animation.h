#pragma once
// A tween set in the editor on an object: its local position, scale or rotation, the alpha of
// its image (or, without one, of its canvas group) or its image's fill, from one value to
// another, stepped on the world's tween clock.
#include <glm/glm.hpp>
#include <memory>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/enum_values.h"
#include "engine/tween/tween_clock.h"
#include "engine/ui/listeners.h"

namespace engine {

// What the animation drives; alpha and fill read the x of `from` and `to`.
enum class tween_property { move, scale, rotate, alpha, fill };
constexpr enum_values<tween_property, 5> declared_values(tween_property) {
    return {"tween_property",
            {tween_property::move, tween_property::scale, tween_property::rotate, tween_property::alpha,
             tween_property::fill}};
}

class tween_animation : public component {
public:
    static void describe(fields<tween_animation>& f) {
        f("m_property", &tween_animation::m_property)("m_from", &tween_animation::m_from)(
            "m_to", &tween_animation::m_to)("m_duration", &tween_animation::m_duration)(
            "m_delay", &tween_animation::m_delay)("m_ease", &tween_animation::m_ease)(
            "m_loop", &tween_animation::m_loop)("m_play_on_enable", &tween_animation::m_play_on_enable);
    }

    // Runs on from where it stands.
    void play();
    // Stops where it stands; `play` goes on from there.
    void pause();
    // Back to the start, the delay included, and plays.
    void restart();
    // Runs from where it stands back to its start and stops there (no completion call).
    void play_backwards();
    bool is_playing() const { return m_playing; }
    void set_delay(float seconds) { m_delay = seconds; }
    void set_end(glm::vec3 to) { m_to = to; }
    // Called at the end of each run (each round of a loop).
    listeners<>& on_complete() { return m_on_complete; }

    // Steps it by `dt` seconds (its tween on the clock does, while it is active).
    void advance(float dt);

    void on_enable() override;

    tween_property m_property = tween_property::move;
    glm::vec3 m_from{0.0f};
    glm::vec3 m_to{0.0f};
    float m_duration = 1.0f;
    float m_delay = 0.0f;
    ease m_ease = ease::linear;
    bool m_loop = false;
    bool m_play_on_enable = true;

private:
    void show(float fraction);

    bool m_playing = false;
    bool m_backwards = false;
    float m_elapsed = 0.0f;  // since the start, the delay included
    std::weak_ptr<tween> m_stepper;
    listeners<> m_on_complete;
};

}  // namespace engine
