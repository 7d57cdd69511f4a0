#pragma once
// Tweens stepped by hand: nothing moves except through step().
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/enum_values.h"
#include "engine/core/handle.h"

namespace engine {

class object;
class move_tween;
class path_tween;
class punch_tween;

enum class ease { linear, in_quad, out_quad, in_out_quad, in_sine, in_out_sine };
constexpr enum_values<ease, 6> declared_values(ease) {
    return {
        "ease",
        {ease::linear, ease::in_quad, ease::out_quad, ease::in_out_quad, ease::in_sine, ease::in_out_sine}};
}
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

// A tween over a fixed time, eased, with a call on completion. A duration of 0 or less ends
// at the next step (never inside the call that made it); one that is not a finite number of
// seconds is logged and taken as 0.
class timed_tween : public tween {
public:
    bool advance(float dt, float unscaled_dt) final;
    float elapsed() const { return m_elapsed; }

protected:
    explicit timed_tween(float duration) { set_duration(duration); }
    void set_duration(float duration);
    // Shows the eased fraction of the way, 0 to 1 (exactly 1 at the end). False when what it
    // drives is gone: the tween ends there and its completion is not called.
    virtual bool apply(float eased) = 0;

    ease m_ease = ease::linear;
    std::function<void()> m_on_complete;

private:
    float m_duration;
    float m_elapsed = 0.0f;
};

// The chainable settings of a timed tween of type Self.
template <class Self>
class chained_tween : public timed_tween {
public:
    Self& set_ease(ease e) {
        m_ease = e;
        return static_cast<Self&>(*this);
    }
    Self& on_complete(std::function<void()> f) {
        m_on_complete = std::move(f);
        return static_cast<Self&>(*this);
    }

protected:
    using timed_tween::timed_tween;
};

class float_tween : public chained_tween<float_tween> {
public:
    float_tween(float from, float to, float duration, std::function<void(float)> setter)
        : chained_tween(duration), m_from(from), m_to(to), m_setter(std::move(setter)) {}

private:
    bool apply(float eased) override;
    float m_from, m_to;
    std::function<void(float)> m_setter;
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
    // Punches the object's local scale by `punch` and springs back: `vibrato` swings over the
    // duration, each past the original scale by `elasticity` (0 to 1) of the swing out, fading to
    // nothing; it ends at the scale it started from.
    punch_tween& punch_scale(object& target, glm::vec3 punch, float duration, int vibrato, float elasticity);
    // Moves the object's world position in a straight line to `to` (move_tween.h).
    move_tween& move(object& target, glm::vec3 to, float duration);
    // Moves the object along a Catmull-Rom path through `points` at `speed` metres a second,
    // the path measured in `resolution` pieces per span (move_tween.h).
    path_tween& path_move(object& target, std::vector<glm::vec3> points, float speed, int resolution);
    void add(std::shared_ptr<tween> t) { m_tweens.push_back(std::move(t)); }
    // One manual step: dt drives scaled tweens, unscaled_dt those that ignore the time scale.
    void step(float dt, float unscaled_dt);
    std::size_t active_count() const { return m_tweens.size(); }
    void kill_all() { m_tweens.clear(); }

private:
    template <class T, class... Args>
    T& start(Args&&... args);

    std::vector<std::shared_ptr<tween>> m_tweens;
};

}  // namespace engine
