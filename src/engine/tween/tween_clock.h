#pragma once
// Tweens stepped by hand: nothing moves except through step().
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

enum class ease { linear, in_quad, out_quad, in_out_quad };
float apply_ease(ease e, float t);

class tween {
public:
    virtual ~tween() = default;
    // Advances by dt; true once finished.
    virtual bool advance(float dt, float unscaled_dt) = 0;
    void kill() { m_killed = true; }
    bool killed() const { return m_killed; }
    // Runs on unscaled time when set.
    bool m_ignore_time_scale = false;

private:
    bool m_killed = false;
};

class float_tween : public tween {
public:
    float_tween(float from, float to, float duration, std::function<void(float)> setter)
        : m_from(from), m_to(to), m_duration(duration), m_setter(std::move(setter)) {}
    float_tween& set_ease(ease e) {
        m_ease = e;
        return *this;
    }
    float_tween& on_complete(std::function<void()> f) {
        m_on_complete = std::move(f);
        return *this;
    }
    bool advance(float dt, float unscaled_dt) override;
    float elapsed() const { return m_elapsed; }

private:
    float m_from, m_to, m_duration;
    std::function<void(float)> m_setter;
    std::function<void()> m_on_complete;
    ease m_ease = ease::linear;
    float m_elapsed = 0.0f;
};

// Shakes an offset around zero: `vibrato` new offsets per second, each turned from the
// opposite of the last by up to `randomness` degrees; the strength fades to 0 over the
// duration and the last offset handed to the setter is zero.
class shake_tween : public tween {
public:
    shake_tween(float duration, float strength, float vibrato, float randomness,
                std::function<void(glm::vec3)> setter);
    bool advance(float dt, float unscaled_dt) override;

private:
    float m_duration, m_strength, m_interval, m_randomness;
    std::function<void(glm::vec3)> m_setter;
    glm::vec3 m_direction;
    float m_elapsed = 0.0f;
    float m_next_shake = 0.0f;
};

class tween_clock {
public:
    // Starts a float tween; the clock owns it until it ends or is killed.
    float_tween& to(float from, float to, float duration, std::function<void(float)> setter);
    shake_tween& shake(float duration, float strength, float vibrato, float randomness,
                       std::function<void(glm::vec3)> setter);
    void add(std::shared_ptr<tween> t) { m_tweens.push_back(std::move(t)); }
    // One manual step: dt drives scaled tweens, unscaled_dt those that ignore the time scale.
    void step(float dt, float unscaled_dt);
    std::size_t active_count() const { return m_tweens.size(); }
    void kill_all() { m_tweens.clear(); }

private:
    std::vector<std::shared_ptr<tween>> m_tweens;
};

}  // namespace engine
