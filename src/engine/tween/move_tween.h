#pragma once
// Tweens that move an object: in a straight line, along a Catmull-Rom path at a speed, or a
// punch of its scale. All hold the object weakly: once it is destroyed the tween ends without
// its completion.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/handle.h"
#include "engine/tween/catmull_rom_path.h"
#include "engine/tween/tween_clock.h"

namespace engine {

class object;

// From the object's world position when the move is made to `to`.
class move_tween : public chained_tween<move_tween> {
public:
    move_tween(object& target, glm::vec3 to, float duration);

private:
    bool apply(float eased) override;
    weak<object> m_target;
    glm::vec3 m_from, m_to;
};

// Walks a path at an even speed, so the duration is the path's length over the speed. The ease
// shapes how far along the path the object is at each moment. Points are world positions; the
// object is placed on the first at the first step. No points, a resolution below 1 or a speed
// that is not a positive finite number are logged, and then nothing moves and the tween
// completes at the next step.
class path_tween : public chained_tween<path_tween> {
public:
    path_tween(object& target, std::vector<glm::vec3> points, float speed, int resolution);
    // Turns the object each step to face the point `look_ahead` (a fraction of the path) further
    // along, keeping world up; at the end it keeps its last facing.
    path_tween& orient_to_path(float look_ahead) {
        m_look_ahead = look_ahead;
        m_orient = true;
        return *this;
    }

private:
    bool apply(float eased) override;
    weak<object> m_target;
    catmull_rom_path m_path;
    bool m_orient = false;
    float m_look_ahead = 0.0f;
};

// The local scale punched and sprung back (tween_clock::punch_scale).
class punch_tween : public chained_tween<punch_tween> {
public:
    punch_tween(object& target, glm::vec3 punch, float duration, int vibrato, float elasticity);

private:
    bool apply(float eased) override;
    weak<object> m_target;
    glm::vec3 m_start, m_punch;
    int m_vibrato;
    float m_elasticity;
};

}  // namespace engine
