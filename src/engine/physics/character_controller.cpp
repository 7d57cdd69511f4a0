#include "engine/physics/character_controller.h"

#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"

namespace engine {
namespace {

constexpr glm::vec3 world_up{0.0f, 1.0f, 0.0f};
constexpr int max_slides = 4;

// Whether the surface just beyond an edge contact (away from the capsule's axis) is one to
// stand on: a step's top, not a steep slope.
bool walkable_top(const sweep_hit& hit, glm::vec3 capsule_center, float walkable) {
    glm::vec3 out = hit.point - capsule_center;
    out.y = 0.0f;
    if (glm::dot(out, out) < 1e-10f) return hit.normal.y >= walkable;
    const glm::vec3 probe = hit.point + glm::normalize(out) * 0.02f + world_up * 0.05f;
    // Only the surface that was hit: the controller's own capsule may be in the ray's way.
    const btVector3 from = to_bt(probe), to = to_bt(probe - world_up * 0.1f);
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    const btCollisionObject* surface = hit.hit_collider->body();
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to),
                                    const_cast<btCollisionObject*>(surface), surface->getCollisionShape(),
                                    surface->getWorldTransform(), ray);
    return ray.hasHit() && ray.m_hitNormalWorld.y() >= walkable;
}

}  // namespace

void character_controller::set_radius(float radius) {
    m_radius = radius;
    shape_changed();
}

void character_controller::set_height(float height) {
    m_height = height;
    shape_changed();
}

std::unique_ptr<btCollisionShape> character_controller::make_shape(glm::vec3 scale) const {
    return detail::make_capsule_shape(m_radius, m_height, 1, scale);
}

glm::vec3 character_controller::closest_local(glm::vec3 p, glm::vec3 scale) const {
    return detail::closest_on_capsule(p, m_radius, m_height, 1, scale);
}

float character_controller::height_in_world() const {
    return std::max(m_height * std::abs(get_transform().lossy_scale().y), 2.0f * m_radius);
}

std::uint32_t character_controller::move(glm::vec3 motion) {
    if (!body() || !is_active_and_enabled()) return none;
    auto& physics = get_world().service<physics_world>().internals();
    transform& t = get_transform();
    const glm::vec3 start_origin = t.position();
    const glm::vec3 offset = t.transform_point(m_center) - start_origin;
    const auto& shape = static_cast<const btConvexShape&>(*body()->getCollisionShape());
    collider_filter filter;
    filter.mask = m_collision_mask;
    filter.triggers = false;
    filter.exclude_hierarchy = &owner();
    const float walkable = std::cos(glm::radians(m_slope_limit)) - 1e-4f;

    const float foot = glm::dot(start_origin + offset, world_up) - 0.5f * height_in_world();
    std::vector<controller_hit> hits;
    std::uint32_t flags = none;
    glm::vec3 pos = start_origin + offset;
    // Moves pos along a displacement until the first surface, looking `reach` further for
    // one to rest on; returns the hit, if any.
    auto advance = [&](glm::vec3 d, float reach = 0.0f) -> std::optional<sweep_hit> {
        const float len = glm::length(d);
        const glm::vec3 dir = d / len;
        const glm::vec3 probe = dir * (len + reach);
        auto hit = physics.sweep(shape, btTransform(btQuaternion::getIdentity(), to_bt(pos)), probe, filter);
        if (!hit) {
            pos += d;
            return std::nullopt;
        }
        pos += dir * std::max(hit->fraction * (len + reach) - m_skin_width, 0.0f);
        hits.push_back({this, hit->hit_collider, hit->point, hit->normal, dir, len});
        return hit;
    };

    const float vertical = glm::dot(motion, world_up);
    glm::vec3 horizontal = motion - world_up * vertical;
    float raised = 0.0f;
    if (m_step_offset > 0.0f && glm::dot(horizontal, horizontal) > 1e-12f) {
        const glm::vec3 before = pos;
        if (advance(world_up * m_step_offset)) flags |= above;
        raised = glm::dot(pos - before, world_up);
    }
    if (vertical > 0.0f && advance(world_up * vertical)) flags |= above;

    for (int i = 0; i < max_slides && glm::dot(horizontal, horizontal) > 1e-12f; ++i) {
        const auto hit = advance(horizontal);
        if (!hit) break;
        flags |= sides;
        glm::vec3 n = hit->normal;
        if (n.y < walkable) {  // a wall or a slope too steep: slide along it, never up it
            n.y = 0.0f;
            if (glm::dot(n, n) < 1e-8f) break;
            n = glm::normalize(n);
        }
        const glm::vec3 rest = horizontal * (1.0f - hit->fraction);
        horizontal = rest - n * glm::dot(rest, n);
    }

    m_grounded = false;
    const float down = raised + std::max(-vertical, 0.0f);
    if (down > 0.0f) {
        if (const auto hit = advance(-world_up * down, 2.0f * m_skin_width)) {
            // The rounded bottom meets a step's edge with a steep normal: standing on an edge
            // no higher than the step offset counts as ground.
            const bool on_step_edge = raised > 0.0f &&
                                      glm::dot(hit->point, world_up) <= foot + m_step_offset + 1e-3f &&
                                      walkable_top(*hit, pos, walkable);
            if (hit->normal.y >= walkable || on_step_edge) {
                flags |= below;
                m_grounded = true;
            } else {
                flags |= sides;
                // Too steep to stand on: slide the rest of the way down along it.
                const glm::vec3 rest = -world_up * down * std::max(1.0f - hit->fraction, 0.0f);
                const glm::vec3 along = rest - hit->normal * glm::dot(rest, hit->normal);
                if (glm::dot(along, along) > 1e-12f) advance(along);
            }
        }
    }

    t.set_position(pos - offset);
    sync_transform();
    const float dt = time().delta_time;
    m_velocity = dt > 0.0f ? (pos - offset - start_origin) / dt : glm::vec3(0.0f);
    m_flags = flags;
    for (const auto& h : hits) report_hit(h);
    return flags;
}

bool character_controller::simple_move(glm::vec3 velocity) {
    if (!body() || !is_active_and_enabled()) return m_grounded;
    const float dt = time().delta_time;
    const float g = get_world().service<physics_world>().gravity().y;
    m_fall_speed = m_grounded ? g * dt : m_fall_speed + g * dt;
    velocity.y = 0.0f;
    move(velocity * dt + world_up * (m_fall_speed * dt));
    if (m_grounded) m_fall_speed = 0.0f;
    return m_grounded;
}

void character_controller::report_hit(const controller_hit& hit) {
    std::vector<weak<component>> receivers;
    for (const auto& c : owner().components()) receivers.emplace_back(c.get());
    for (auto& h : receivers) {
        component* c = h.get();
        if (!c || !c->is_active_and_enabled()) continue;
        if (auto* r = dynamic_cast<controller_hit_receiver*>(c)) r->on_controller_collider_hit(hit);
    }
}

void character_controller::describe(fields<character_controller>& f) {
    describe_common(f);
    f("m_radius", &character_controller::m_radius)("m_height", &character_controller::m_height)(
        "m_slope_limit", &character_controller::m_slope_limit)("m_step_offset",
                                                               &character_controller::m_step_offset)(
        "m_skin_width", &character_controller::m_skin_width)("m_collision_mask",
                                                             &character_controller::m_collision_mask);
}

static const register_component<character_controller> registration{"character_controller"};

}  // namespace engine
