/*
 * Places or scales an object from the eased fraction that `timed_tween::advance` passes to
 * `apply`. Each `apply` first resolves the weak target and returns false when it is gone, which
 * ends the tween without completion. Values are worked out from what the constructor stored, not
 * added to the object's current state, so step size does not build up error.
 */
#include "engine/tween/move_tween.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

move_tween::move_tween(object& target, glm::vec3 to, float duration)
    : chained_tween(duration), m_target(&target), m_from(target.get_transform().position()), m_to(to) {}

bool move_tween::apply(float eased) {
    object* o = m_target.get();
    if (!o) return false;
    // Written afresh from the stored start at each step, so it overrides any other movement of the
    // object during the tween.
    o->get_transform().set_position(m_from + (m_to - m_from) * eased);
    return true;
}

// At least one half swing is kept, because a vibrato of 0 would make the sine 0 throughout.
punch_tween::punch_tween(object& target, glm::vec3 punch, float duration, int vibrato, float elasticity)
    : chained_tween(duration),
      m_target(&target),
      m_start(target.get_transform().local_scale()),
      m_punch(punch),
      m_vibrato(std::max(vibrato, 1)),
      m_elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {}

bool punch_tween::apply(float eased) {
    object* o = m_target.get();
    if (!o) return false;
    // Out along the punch on each half swing, back past the start by the elasticity on the other.
    float swing = std::sin(eased * glm::pi<float>() * static_cast<float>(m_vibrato));
    // With vibrato 2 and elasticity 0.5, eased 0.25 gives +0.75 of the punch, and eased 0.75 gives
    // -1 * 0.5 * 0.25 = -0.125 of it.
    if (swing < 0.0f) swing *= m_elasticity;
    // The last factor is 0 at eased 1, so the scale ends on the stored start whatever the sine's
    // rounding.
    o->get_transform().set_local_scale(m_start + m_punch * swing * (1.0f - eased));
    return true;
}

namespace {

// The points of a path the move can take: the object's own position when the input is refused.
std::vector<glm::vec3> checked_points(const object& target, std::vector<glm::vec3> points, float speed,
                                      int resolution) {
    std::string problem;
    // Only the first problem found is reported. Writing the speed test as a negated comparison
    // makes it catch NaN as well.
    if (points.empty())
        problem = "has no points";
    else if (resolution < 1)
        problem = "has resolution " + std::to_string(resolution) + " (at least 1)";
    else if (!(speed > 0.0f) || !std::isfinite(speed))
        problem = "has speed " + std::to_string(speed) + " (a positive number of metres a second)";
    if (problem.empty()) return points;
    log::error("path move of '" + target.path() + "' " + problem + ": it stays where it is");
    // One point makes a path of length 0, so the duration becomes 0 and `point_at` returns this
    // position.
    return {target.get_transform().position()};
}

// A refused speed never reaches the division, because its path has length 0. A length of 12 at
// speed 3 takes 4 seconds.
float path_duration(const catmull_rom_path& path, float speed) {
    return path.length() > 0.0f ? path.length() / speed : 0.0f;
}

}  // namespace

// The base is built before the path can be measured, so it starts with duration 0 and gets the
// real one in the body. `checked_points` sees the raw resolution in order to report it, while the
// path gets at least 1, as it assumes.
path_tween::path_tween(object& target, std::vector<glm::vec3> points, float speed, int resolution)
    : chained_tween(0.0f),
      m_target(&target),
      m_path(checked_points(target, std::move(points), speed, resolution), std::max(resolution, 1)) {
    set_duration(path_duration(m_path, speed));
}

bool path_tween::apply(float eased) {
    object* o = m_target.get();
    if (!o) return false;
    transform& t = o->get_transform();
    t.set_position(m_path.point_at(eased));
    // The point ahead stops at the path's end: at eased 0.95 with a look-ahead of 0.1 it is the
    // last point.
    if (m_orient) t.look_at(m_path.point_at(std::min(eased + m_look_ahead, 1.0f)));
    return true;
}

}  // namespace engine
