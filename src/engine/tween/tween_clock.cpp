/*
 * Runs tweens from a list of shared pointers that the clock steps by hand. The factory methods go
 * through `start`, which builds a tween, appends it and returns a reference for chaining settings.
 * `step` calls `advance` on each, and true from it means finished. Timed tweens share one
 * `advance`, which turns time into an eased fraction for `apply`; the shake has its own, since it
 * jumps between offsets.
 */
#include "engine/tween/tween_clock.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/move_tween.h"

namespace engine {

float apply_ease(ease e, float t) {
    switch (e) {
        case ease::linear:
            return t;
        case ease::in_quad:
            return t * t;
        case ease::out_quad:
            return t * (2.0f - t);
        case ease::in_out_quad:
            // The two halves meet at 0.5: an input of 0.25 gives 0.125 and 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case ease::in_sine:
            return 1.0f - std::cos(t * glm::half_pi<float>());
        case ease::in_out_sine:
            return 0.5f * (1.0f - std::cos(t * glm::pi<float>()));
    }
    // Reached only by a value that is none of the enumerators, which is then treated as linear.
    return t;
}

void timed_tween::set_duration(float duration) {
    // An infinite duration would hold the fraction at 0, and the tween would never finish.
    if (!std::isfinite(duration)) {
        log::error("tween duration " + std::to_string(duration) +
                   " is not a finite number of seconds: it ends at its next step");
        duration = 0.0f;
    }
    m_duration = duration;
}

bool timed_tween::advance(float dt, float unscaled_dt) {
    m_elapsed += m_ignore_time_scale ? unscaled_dt : dt;
    // 0.5 seconds into a duration of 2 is t = 0.25, which `in_quad` turns into 0.0625. A duration
    // of 0 or less skips the division and goes straight to the end.
    const float t = m_duration <= 0.0f ? 1.0f : std::clamp(m_elapsed / m_duration, 0.0f, 1.0f);
    // The end is passed as a literal 1, so rounding inside an ease cannot leave the target just
    // short of its final value.
    if (!apply(t < 1.0f ? apply_ease(m_ease, t) : 1.0f)) return true;
    if (t < 1.0f) return false;
    // Runs after the final value has been applied and before the clock marks the tween killed, so
    // `active_count` still includes it here.
    if (m_on_complete) m_on_complete();
    return true;
}

bool float_tween::apply(float eased) {
    // An empty setter is allowed: the tween then works as a plain timer for its completion call.
    if (m_setter) m_setter(m_from + (m_to - m_from) * eased);
    return true;
}

namespace {

// Yaw turns around the y axis and pitch tilts up or down, which gives a vector of length 1. Both
// angles at 0 give (1, 0, 0).
glm::vec3 random_direction() {
    const float yaw = random::range(0.0f, glm::two_pi<float>());
    const float pitch = random::range(-glm::half_pi<float>(), glm::half_pi<float>());
    return {std::cos(pitch) * std::cos(yaw), std::sin(pitch), std::cos(pitch) * std::sin(yaw)};
}

}  // namespace

// A vibrato of 10 gives an interval of 0.1 seconds. At 0 or less the interval is the whole
// duration, so there is a single offset before the closing zero.
shake_tween::shake_tween(float duration, float strength, float vibrato, float randomness,
                         std::function<void(glm::vec3)> setter)
    : m_duration(duration),
      m_strength(strength),
      m_interval(vibrato > 0.0f ? 1.0f / vibrato : duration),
      m_randomness(glm::radians(randomness)),
      m_setter(std::move(setter)),
      m_direction(random_direction()) {}

bool shake_tween::advance(float dt, float unscaled_dt) {
    m_elapsed += m_ignore_time_scale ? unscaled_dt : dt;
    if (m_duration <= 0.0f || m_elapsed >= m_duration) {
        if (m_setter) m_setter(glm::vec3(0.0f));
        return true;
    }
    // `m_next_shake` starts at 0, so the first step already gives an offset. Between offsets the
    // setter is not called and the last one stands.
    if (m_elapsed < m_next_shake) return false;
    // Counted from now and not from the planned time, so a long step gives one offset and no burst
    // to catch up.
    m_next_shake = m_elapsed + m_interval;
    const glm::vec3 axis = random_direction();
    // With randomness 0 the offset just flips back and forth along one line.
    const glm::vec3 turned = glm::angleAxis(random::range(-m_randomness, m_randomness), axis) * -m_direction;
    // Normalizing each time stops rounding from changing the length over many turns, and the test
    // avoids dividing by a length near 0.
    if (glm::length(turned) > 0.00001f) m_direction = glm::normalize(turned);
    // With strength 2, an offset made at 0.25 of the duration has length 2 * 0.75 = 1.5.
    const float fade = 1.0f - m_elapsed / m_duration;
    if (m_setter) m_setter(m_direction * (m_strength * fade));
    return false;
}

template <class T, class... Args>
T& tween_clock::start(Args&&... args) {
    auto t = std::make_shared<T>(std::forward<Args>(args)...);
    // Taken before the move empties `t`. The tween lives on the heap, so the reference survives
    // growth of the list, but not the tween's removal unless someone else shares ownership.
    T& ref = *t;
    m_tweens.push_back(std::move(t));
    return ref;
}

shake_tween& tween_clock::shake(float duration, float strength, float vibrato, float randomness,
                                std::function<void(glm::vec3)> setter) {
    return start<shake_tween>(duration, strength, vibrato, randomness, std::move(setter));
}

float_tween& tween_clock::to(float from, float to, float duration, std::function<void(float)> setter) {
    return start<float_tween>(from, to, duration, std::move(setter));
}

punch_tween& tween_clock::punch_scale(object& target, glm::vec3 punch, float duration, int vibrato,
                                      float elasticity) {
    return start<punch_tween>(target, punch, duration, vibrato, elasticity);
}

move_tween& tween_clock::move(object& target, glm::vec3 to, float duration) {
    return start<move_tween>(target, to, duration);
}

path_tween& tween_clock::path_move(object& target, std::vector<glm::vec3> points, float speed,
                                   int resolution) {
    // No duration is passed, because the path tween derives it from the measured length and the
    // speed.
    return start<path_tween>(target, std::move(points), speed, resolution);
}

void tween_clock::step(float dt, float unscaled_dt) {
    // Over a copy: a completion callback may start tweens (they begin next step) or clear the clock.
    const std::vector<std::shared_ptr<tween>> current = m_tweens;
    // A finished tween is marked killed, so one pass removes it with the killed ones.
    for (auto& t : current)
        if (!t->killed() && t->advance(dt, unscaled_dt)) t->kill();
    // Erases from the live list, not the copy, so tweens added during the step are kept. The copy
    // also holds each tween alive until the step returns, even if a callback clears the clock
    // while that tween is running.
    std::erase_if(m_tweens, [](const std::shared_ptr<tween>& t) { return t->killed(); });
}

}  // namespace engine
