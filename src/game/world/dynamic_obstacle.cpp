/*
 * Refreshes boxes of the path-finding graph as obstacles appear, move, turn or go away.
 * dynamic_obstacle hands over one padded box per collider through request() and remembers nothing
 * about it. DynamicGridObstacle_ex keeps the box, rotation and enabled state it last acted on:
 * update() compares the collider with them, and DoUpdateGraphs() refreshes the old box, plus the
 * new one while the collider is enabled, then stores the new state. on_created() fills that memory
 * first, and on_post_scan() realigns the enabled state after a scan.
 */
#include "game/world/dynamic_obstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/path/path_finder.h"
#include "engine/physics/collider.h"

namespace game {

static const engine::register_component<dynamic_obstacle> static_registration{"dynamic_obstacle"};
static const engine::register_component<DynamicGridObstacle_ex> moving_registration{"DynamicGridObstacle_ex"};

namespace {

constexpr float obstacle_margin = 1.2f;
constexpr float first_update_delay = 0.1f;
// Closer than this two rotations count as the same (acos is unreliable so near 1).
constexpr float same_rotation_dot = 0.999999f;

float distance_squared(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

void dynamic_obstacle::describe(engine::fields<dynamic_obstacle>& f) {
    f("m_colliders", &dynamic_obstacle::m_colliders);
}

void dynamic_obstacle::awake() {
    const bool missing =
        std::any_of(m_colliders.begin(), m_colliders.end(), [](const auto& c) { return !c; });
    // One dead entry drops the whole list, so colliders listed from other objects are lost with it
    // and just the owner's own remain.
    if (!m_colliders.empty() && !missing) return;
    m_colliders.clear();
    for (engine::collider* c : owner().get_components<engine::collider>()) m_colliders.emplace_back(c);
}

void dynamic_obstacle::start() { request(first_update_delay); }
void dynamic_obstacle::on_enable() { request(0.0f); }
void dynamic_obstacle::on_disable() { request(0.0f); }

void dynamic_obstacle::request(float delay) {
    for (const auto& held : m_colliders) {
        engine::path_finder* finder = engine::path_finder::active_in(get_world());
        if (!finder) return;
        engine::collider* c = held.get();
        if (!c) continue;
        const engine::bounds b = c->world_bounds();
        finder->update_graphs(engine::bounds::from_center_size(b.center(), b.size() * obstacle_margin),
                              delay);
    }
}

void DynamicGridObstacle_ex::describe(engine::fields<DynamicGridObstacle_ex>& f) {
    f("coll", &DynamicGridObstacle_ex::coll)("updateError", &DynamicGridObstacle_ex::updateError);
    f("checkTime", &DynamicGridObstacle_ex::checkTime);
}

float DynamicGridObstacle_ex::BoundsVolume(const engine::bounds& b) {
    const glm::vec3 s = b.size();
    return std::abs(s.x * s.y * s.z);
}

bool DynamicGridObstacle_ex::collider_enabled() const {
    const engine::collider* c = coll.get();
    return c && c->enabled();
}

void DynamicGridObstacle_ex::on_created() {
    engine::collider* c = coll.get();
    if (!c) {
        engine::log::error("DynamicGridObstacle_ex on " + owner().name() + ": no collider");
        return;
    }
    prevBounds = c->world_bounds();
    prevRotation = get_transform().rotation();
    // False even for an enabled collider, so that the first check passes the !prevEnabled test and
    // refreshes the graph without any movement.
    prevEnabled = false;
}

void DynamicGridObstacle_ex::update() {
    engine::collider* c = coll.get();
    if (!c) {
        engine::log::error("DynamicGridObstacle_ex on " + owner().name() + ": its collider was removed");
        set_enabled(false);
        return;
    }
    const engine::path_finder* finder = engine::path_finder::active_in(get_world());
    // Leaves before lastCheckTime is touched, so a check held up by a scan runs on the first
    // update after it, not a full checkTime later.
    if (!finder || finder->is_scanning()) return;
    const double now = time().unscaled_time;
    if (now - lastCheckTime < checkTime) return;
    lastCheckTime = now;
    // DoUpdateGraphs clears prevEnabled, so a collider that is switched off gets one refresh of
    // its old box, not one per check.
    if (!collider_enabled()) {
        if (prevEnabled) DoUpdateGraphs();
        return;
    }
    const engine::bounds now_bounds = c->world_bounds();
    const glm::quat rot = get_transform().rotation();
    const float error_sq = updateError * updateError;
    // q and -q are the same rotation, hence the absolute value. prevRotation is not renewed by a
    // check that finds too little change, so slow turning adds up until it counts. A quarter turn
    // gives a dot of 0.707 and an angle of 1.57; with extents of length 1 and updateError 1 that
    // is enough.
    const float dot = std::abs(glm::dot(prevRotation, rot));
    // The turn in radians, so that it times the extents into a distance.
    const float angle = dot > same_rotation_dot ? 0.0f : 2.0f * std::acos(std::min(dot, 1.0f));
    if (distance_squared(prevBounds.min, now_bounds.min) > error_sq ||
        distance_squared(prevBounds.max, now_bounds.max) > error_sq ||
        glm::length(now_bounds.extents()) * angle > updateError || !prevEnabled)
        DoUpdateGraphs();
}

void DynamicGridObstacle_ex::DoUpdateGraphs() {
    engine::collider* c = coll.get();
    if (!c) return;
    engine::path_finder* finder = engine::path_finder::active_in(get_world());
    const bool enabled = collider_enabled();
    if (enabled) {
        const engine::bounds now_bounds = c->world_bounds();
        // Two unit cubes offset by 0.5 along one axis merge to volume 1.5, less than 1 + 1, so one
        // box is sent; offset by 3 they merge to 4 and are sent separately.
        engine::bounds merged = now_bounds;
        merged.encapsulate(prevBounds);
        if (finder) {
            // One box when the two overlap enough, else each on its own.
            if (BoundsVolume(merged) < BoundsVolume(now_bounds) + BoundsVolume(prevBounds)) {
                finder->update_graphs(merged);
            } else {
                finder->update_graphs(prevBounds);
                finder->update_graphs(now_bounds);
            }
        }
        prevBounds = now_bounds;
    } else if (finder) {
        finder->update_graphs(prevBounds);
    }
    prevEnabled = enabled;
    prevRotation = get_transform().rotation();
    lastCheckTime = time().unscaled_time;
}

void DynamicGridObstacle_ex::on_post_scan() {
    if (!coll)
        on_created();
    else
        prevEnabled = collider_enabled();
}

void DynamicGridObstacle_ex::on_disabled() {
    // Works from the remembered box, so it needs no live collider.
    if (engine::path_finder* finder = engine::path_finder::active_in(get_world()))
        finder->update_graphs(engine::graph_update_object{prevBounds, std::nullopt});
    // Makes the next check after switching on again refresh the graph, even at the same spot.
    prevEnabled = false;
}

}  // namespace game
