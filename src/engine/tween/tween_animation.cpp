/*
 * Drives one property of an object through a small stepper tween on the world's clock. The clock
 * owns the stepper, and the stepper and the animation refer to each other only weakly, so neither
 * keeps the other alive. The stepper stays on the clock between runs: pausing or finishing just
 * clears `m_playing`. `advance` moves `m_elapsed`, turns it into a fraction past the delay, and
 * `show` writes the eased value.
 */
#include "engine/tween/tween_animation.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine {

static const register_component<tween_animation> registration{"tween_animation"};

namespace {

// The animation's place on the clock; it ends with the animation.
class animation_stepper : public tween {
public:
    explicit animation_stepper(tween_animation& a) : m_animation(&a) {}
    bool advance(float dt, float) override {
        tween_animation* a = m_animation.get();
        // True makes the clock drop the stepper once the animation is gone.
        if (!a) return true;
        // While the object is inactive or the component disabled, time stands still and the run
        // resumes later from the same place.
        if (a->is_active_and_enabled()) a->advance(dt);
        return false;
    }

private:
    weak<tween_animation> m_animation;
};

}  // namespace

void tween_animation::play() {
    m_playing = true;
    m_backwards = false;
    // A second stepper would advance the animation twice per step. If the clock has been cleared,
    // the old one has expired and a new one is added here.
    if (m_stepper.expired()) {
        auto stepper = std::make_shared<animation_stepper>(*this);
        m_stepper = stepper;
        get_world().service<tween_clock>().add(std::move(stepper));
    }
}

void tween_animation::pause() { m_playing = false; }

void tween_animation::restart() {
    m_elapsed = 0.0f;
    // Shows the start value at once, so it is already in place during the delay.
    show(0.0f);
    play();
}

void tween_animation::play_backwards() {
    // `play` must come first, since it resets `m_backwards` to false.
    play();
    m_backwards = true;
}

void tween_animation::on_enable() {
    if (m_play_on_enable) restart();
}

void tween_animation::advance(float dt) {
    if (!m_playing) return;
    if (m_backwards) {
        // The delay is not played backwards. With delay 1, duration 2 and 2 seconds elapsed, a
        // step of 0.5 gives 1.5, a fraction of 0.25. The inner max keeps the clamp's bounds in
        // order for a negative duration.
        m_elapsed = std::clamp(m_elapsed - dt, m_delay, m_delay + std::max(m_duration, 0.0f));
        const float back = m_duration > 0.0f ? (m_elapsed - m_delay) / m_duration : 0.0f;
        show(back);
        if (back <= 0.0f) m_playing = false;
        return;
    }
    m_elapsed += dt;
    if (m_elapsed < m_delay) return;
    const float fraction = m_duration > 0.0f ? std::min((m_elapsed - m_delay) / m_duration, 1.0f) : 1.0f;
    show(fraction);
    if (fraction < 1.0f) return;
    // A loop returns to the end of the delay, so the delay is waited out only once, and time
    // beyond the end of a round is dropped.
    if (m_loop)
        m_elapsed = m_delay;
    else
        m_playing = false;
    // Called last, after the state is settled, so a listener can restart or pause the animation
    // without being overwritten.
    m_on_complete.invoke();
}

void tween_animation::show(float fraction) {
    // The value is not clamped here; the callers keep the fraction within 0 to 1.
    const glm::vec3 value = m_from + (m_to - m_from) * apply_ease(m_ease, fraction);
    transform& t = owner().get_transform();
    switch (m_property) {
        case tween_property::move:
            t.set_local_position(value);
            break;
        case tween_property::scale:
            t.set_local_scale(value);
            break;
        case tween_property::rotate:
            t.set_local_euler_angles(value);
            break;
        case tween_property::alpha:
            // An image's own alpha; else a group's, which fades everything under it.
            if (auto* i = owner().get_component<image>())
                i->set_alpha(value.x);
            else if (auto* g = owner().get_component<canvas_group>())
                g->set_alpha(value.x);
            break;
        case tween_property::fill:
            if (auto* i = owner().get_component<image>()) i->set_fill_amount(value.x);
            break;
    }
}

}  // namespace engine
