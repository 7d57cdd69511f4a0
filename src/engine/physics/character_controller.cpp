#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/narrow_phase.h"
#include "engine/physics/physics_internal.h"

namespace engine {
namespace {

constexpr glm::vec3 world_up{0.0f, 1.0f, 0.0f};
constexpr int max_slides = 4;
constexpr float flat = 1.0f - 1e-5f;  // least normal height of flat ground
constexpr float max_gathered_reach = 2.0f;

// Whether the surface that was hit lies, walkable, under a point beside the contact: `along`
// metres from it away from the capsule's axis (negative: toward it), looking from `above`.
bool walkable_beside(const sweep_hit& hit, glm::vec3 capsule_center, float walkable, float along,
                     float above) {
    glm::vec3 out = hit.point - capsule_center;
    out.y = 0.0f;
    if (glm::dot(out, out) < 1e-10f) return hit.normal.y >= walkable;
    const glm::vec3 probe = hit.point + glm::normalize(out) * along + world_up * above;
    // Only the surface that was hit: the controller's own capsule may be in the ray's way.
    const glm::vec3 down = -world_up * 0.2f;
    btCollisionWorld::ClosestRayResultCallback ray(to_bt(probe), to_bt(probe + down));
    if (const auto ours = detail::ray_against(probe, down, *hit.hit_collider->body(), ray))
        return ours->normal.y >= walkable;
    return ray.hasHit() && ray.m_hitNormalWorld.y() >= walkable;
}

// An edge contact stands for the top just beyond the edge: a step's top, not a steep slope.
bool walkable_top(const sweep_hit& hit, glm::vec3 capsule_center, float walkable) {
    return walkable_beside(hit, capsule_center, walkable, 0.02f, 0.05f);
}

// A slope runs on under the contact toward the capsule; in front of a step's edge is nothing
// (a box's edges are rounded by its collision margin, so look further than that).
bool slope_under(const sweep_hit& hit, glm::vec3 capsule_center, float walkable) {
    return walkable_beside(hit, capsule_center, walkable, -0.05f, 0.01f);
}

// What the controller's moves meet: solid colliders of its mask, none of its own object's.
collider_filter move_filter(const character_controller& c) {
    collider_filter filter;
    filter.mask = c.collision_mask();
    filter.triggers = false;
    filter.exclude_hierarchy = &c.owner();
    return filter;
}

}  // namespace

// What a move's sweeps read of the controller: where and how far it goes, its capsule and
// its settings. Compared bit for bit, so that a move taken as the same is the same.
struct character_controller::move_inputs {
    glm::vec3 center, motion;
    float radius, half_height, margin, height, step_offset, skin_width, slope_limit;
    layer_mask mask;
    bool operator==(const move_inputs& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

struct character_controller::remembered_move {
    bool valid = false;
    move_inputs inputs{};
    std::vector<physics_world::impl::leaf_state> around, now;
    sweep_result result{};
    std::vector<controller_hit> hits;
};

character_controller::character_controller() : m_last_move(std::make_unique<remembered_move>()) {}

character_controller::~character_controller() = default;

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
    transform& t = get_transform();
    const glm::vec3 start_origin = t.position();
    const glm::vec3 offset = t.transform_point(center()) - start_origin;
    const glm::vec3 horizontal = motion - world_up * glm::dot(motion, world_up);
    const bool may_step = m_step_offset > 0.0f && glm::dot(horizontal, horizontal) > 1e-12f;
    // The sweeps of a step's move stay inside this box: the step up and any rise go no higher
    // than the step offset and the motion's rise, the move and its slides no further sideways
    // than the motion, and the way down no lower than the motion's fall and the look below it
    // (a slide down a steep foot may leave it and ask for its own neighbours). The neighbours
    // are asked for once for them all; long moves sideways ask per sweep. However far a move
    // falls, its box stays a narrow column (a unit wedged off the ground gathers speed every
    // frame).
    auto& physics = registered_world().internals();
    const float vertical = glm::dot(motion, world_up);
    const float look = 2.0f * m_skin_width + 1e-3f;
    const float sideways = glm::length(horizontal) + look;
    const float above = m_step_offset + std::max(vertical, 0.0f) + look;
    const float below = std::max(-vertical, 0.0f) + look;
    remembered_move& last = *m_last_move;
    bool known = false;  // the gathered leaves' state is in last.now
    if (sideways < max_gathered_reach) {
        btVector3 lo, hi;
        body()->getCollisionShape()->getAabb(btTransform(btQuaternion::getIdentity(), to_bt(start_origin + offset)),
                                             lo, hi);
        physics.gather(lo - btVector3(sideways, below, sideways), hi + btVector3(sideways, above, sideways),
                       move_filter(*this));
        known = physics.reuse_moves;
        if (known) physics.gathered_state(last.now);
    }
    const auto& capsule = static_cast<const btCapsuleShape&>(*body()->getCollisionShape());
    const glm::vec3 center = start_origin + offset;
    const move_inputs inputs{center,          motion,        capsule.getRadius(), capsule.getHalfHeight(),
                             capsule.getMargin(), height_in_world(), m_step_offset, m_skin_width, m_slope_limit,
                             m_collision_mask};
    sweep_result r{};
    if (known && last.valid && last.inputs == inputs && last.around == last.now) {
        r = last.result;
        m_hits = last.hits;
        ++physics.reused_moves;
    } else {
        r = sweep_move(center, motion, may_step);
        // Stepping up only to end higher than the move goes, on something too steep to stand
        // on, is no step: walk at the same height instead, where that surface blocks like a wall.
        const float rise = glm::dot(r.center - start_origin - offset, world_up);
        if (may_step && !r.grounded && rise > std::max(vertical, 0.0f) + 1e-3f)
            r = sweep_move(center, motion, false);
        // Only a move that met nothing but the gathered leaves depends on nothing else.
        last.valid = known && !physics.gathered.walked;
        if (last.valid) {
            last.inputs = inputs;
            std::swap(last.around, last.now);
            last.result = r;
            last.hits = m_hits;
        }
    }
    physics.release_gathered();

    t.set_position(r.center - offset);
    sync_transform();
    const float dt = time().delta_time;
    m_velocity = dt > 0.0f ? (r.center - offset - start_origin) / dt : glm::vec3(0.0f);
    m_flags = r.flags;
    m_grounded = r.grounded;
    m_ground = r.ground;
    m_ground_frame = time().frame_count;
    m_ground_position = t.position();
    if (!m_hits.empty() && owner_receives_hits()) report_hits();
    return r.flags;
}

character_controller::sweep_result character_controller::sweep_move(glm::vec3 center, glm::vec3 motion,
                                                                    bool step) {
    auto& physics = registered_world().internals();
    const auto& shape = static_cast<const btConvexShape&>(*body()->getCollisionShape());
    const collider_filter filter = move_filter(*this);
    const float walkable = std::cos(glm::radians(m_slope_limit)) - 1e-4f;

    // Edges up to the step offset above the ground can be stepped on (the capsule hovers a
    // skin width above what it stands on).
    const float highest_step =
        glm::dot(center, world_up) - 0.5f * height_in_world() - m_skin_width + m_step_offset + 1e-3f;
    m_hits.clear();
    sweep_result r{center, none, false, std::nullopt};
    glm::vec3& pos = r.center;
    // Moves pos along a displacement until the first surface, looking `reach` further for
    // one to rest on; returns the hit, if any.
    // A walkable normal may also be the rounded bottom meeting the edge of a step: above the
    // step offset, only a slope running on under the contact is walkable.
    auto walkable_surface = [&](const sweep_hit& hit) {
        return hit.normal.y >= walkable &&
               (glm::dot(hit.point, world_up) <= highest_step || slope_under(hit, pos, walkable));
    };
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
        m_hits.push_back({this, hit->hit_collider, hit->point, hit->normal, dir, len});
        return hit;
    };

    const float vertical = glm::dot(motion, world_up);
    glm::vec3 horizontal = motion - world_up * vertical;
    float raised = 0.0f;
    if (step) {
        const glm::vec3 before = pos;
        if (advance(world_up * m_step_offset)) r.flags |= above;
        raised = glm::dot(pos - before, world_up);
    }
    if (vertical > 0.0f && advance(world_up * vertical)) r.flags |= above;

    for (int i = 0; i < max_slides && glm::dot(horizontal, horizontal) > 1e-12f; ++i) {
        const auto hit = advance(horizontal);
        if (!hit) break;
        r.flags |= sides;
        glm::vec3 n = hit->normal;
        // A wall, a slope too steep, or the edge of a step too high: slide along it, never up it.
        if (!walkable_surface(*hit)) {
            n.y = 0.0f;
            if (glm::dot(n, n) < 1e-8f) break;
            n = glm::normalize(n);
        }
        const glm::vec3 rest = horizontal * (1.0f - hit->fraction);
        horizontal = rest - n * glm::dot(rest, n);
    }

    const float down = raised + std::max(-vertical, 0.0f);
    if (down > 0.0f) {
        if (const auto hit = advance(-world_up * down, 2.0f * m_skin_width)) {
            // The rounded bottom meets a step's edge with a steep normal: standing on an edge
            // within the step offset counts as ground.
            auto ground = [&](const sweep_hit& h) {
                return walkable_surface(h) || (raised > 0.0f && glm::dot(h.point, world_up) <= highest_step &&
                                               walkable_top(h, pos, walkable));
            };
            if (ground(*hit)) {
                r.flags |= below;
                r.grounded = true;
                const glm::vec3 under = hit->point - pos;
                if (hit->normal.y >= flat && under.x * under.x + under.z * under.z < 1e-6f)
                    r.ground = flat_ground{hit->point, hit->hit_collider->owner().layer()};
            } else {
                r.flags |= sides;
                // Too steep to stand on: slide the rest of the way down along it, onto ground
                // at its foot if there is any.
                const glm::vec3 rest = -world_up * down * std::max(1.0f - hit->fraction, 0.0f);
                const glm::vec3 along = rest - hit->normal * glm::dot(rest, hit->normal);
                if (glm::dot(along, along) > 1e-12f)
                    if (const auto foot_hit = advance(along); foot_hit && ground(*foot_hit)) {
                        r.flags |= below;
                        r.grounded = true;
                    }
            }
        }
    }
    return r;
}

std::optional<character_controller::flat_ground> character_controller::ground_below() const {
    if (m_ground_frame != time().frame_count || get_transform().position() != m_ground_position)
        return std::nullopt;
    return m_ground;
}

bool character_controller::simple_move(glm::vec3 velocity) {
    if (!body() || !is_active_and_enabled()) return m_grounded;
    const float dt = time().delta_time;
    const float g = registered_world().gravity().y;
    m_fall_speed = m_grounded ? g * dt : m_fall_speed + g * dt;
    velocity.y = 0.0f;
    move(velocity * dt + world_up * (m_fall_speed * dt));
    if (m_grounded) m_fall_speed = 0.0f;
    return m_grounded;
}

bool character_controller::owner_receives_hits() {
    // The component list only grows at its end or loses members, so its size and last member
    // tell whether the receivers found last time are still the whole list.
    const auto& components = owner().components();
    const weak<component> last = components.empty() ? weak<component>() : components.back().get();
    if (components.size() != m_receivers_seen_count || !(last == m_receivers_seen_last)) {
        m_receivers.clear();
        for (const auto& c : components)
            if (auto* r = dynamic_cast<controller_hit_receiver*>(c.get())) m_receivers.push_back({c.get(), r});
        m_receivers_seen_count = components.size();
        m_receivers_seen_last = last;
    }
    return !m_receivers.empty();
}

void character_controller::report_hits() {
    // A receiver may move this controller again: that move fills a buffer of its own.
    std::vector<controller_hit> hits = std::move(m_hits);
    m_hits.clear();
    for (const auto& hit : hits)
        for (std::size_t i = 0; i < m_receivers.size(); ++i) {
            component* c = m_receivers[i].as_component.get();
            if (!c || !c->is_active_and_enabled()) continue;
            m_receivers[i].as_receiver->on_controller_collider_hit(hit);
        }
    hits.clear();
    if (hits.capacity() > m_hits.capacity()) m_hits = std::move(hits);
}

void character_controller::describe(fields<character_controller>& f) {
    using cc = character_controller;
    describe_common(f);
    f("m_radius", &cc::radius, &cc::set_radius)("m_height", &cc::height, &cc::set_height)(
        "m_slope_limit", &cc::slope_limit, &cc::set_slope_limit)("m_step_offset", &cc::step_offset,
                                                                 &cc::set_step_offset)(
        "m_skin_width", &cc::skin_width, &cc::set_skin_width)("m_collision_mask", &cc::collision_mask,
                                                              &cc::set_collision_mask);
}

static const register_component<character_controller> registration{"character_controller"};

}  // namespace engine
