// Sweeps, trigger areas, the whirlpool, the wall and the beam.
#include "game/units/skills/skill_areas.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/tween/move_tween.h"
#include "engine/tween/tween_clock.h"
#include "game/combat/skill.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/core/unit_ex.h"
#include "game/units/ai/unit_move.h"

namespace game {

namespace {

// Turns the shape or movement of a skill effect into strikes, drags or a drawn beam. The sweeps
// cast segments each frame and the trigger volume waits for colliders; both hand what they meet to
// the shared hit(), which takes an object once until enable() clears its record, so a sweep may
// cross the same object in many frames. The damage area strikes the same unit repeatedly, so it
// uses release_on() and timers of its own instead. The whirlpool lists the units inside it and
// moves them in late_update. Enemies are judged from the releaser, reached through m_skill.
const engine::register_component<skill_cut_ex> cut_ex_registration{"skill_cut_ex"};
const engine::register_component<skill_cut> cut_registration{"skill_cut"};
const engine::register_component<skill_line> line_registration{"skill_line"};
const engine::register_component<skill_range> range_registration{"skill_range"};
const engine::register_component<skill_interval_ex> interval_registration{"skill_interval_ex"};
const engine::register_component<skill_vortex> vortex_registration{"skill_vortex"};
const engine::register_component<skill_wall> wall_registration{"skill_wall"};
const engine::register_component<skill_ray> ray_registration{"skill_ray"};

constexpr float radians_per_degree = 0.017453292f;
// A unit whose distance to the releaser is no more than this is left where it stands.
constexpr float snap_reach = 2.0f;
constexpr glm::vec3 snap_clearance{0.6f};
constexpr engine::layer_mask snap_blockers =
    engine::layer_bit(9) | engine::layer_bit(10) | engine::layer_bit(15);
// The snap blockers plus the unit layer, so units stop the beam as well as obstacles.
constexpr engine::layer_mask beam_layers = engine::layer_bit(9) | engine::layer_bit(10) |
                                           engine::layer_bit(unit_ex::unit_layer) | engine::layer_bit(15);

// One line cast from a to b; what it meets first is struck.
void strike_along(skill_base& effect, glm::vec3 a, glm::vec3 b) {
    // A blade point that has not moved gives a segment without length and strikes nothing.
    if (glm::distance(a, b) <= 0.00001f) return;
    // The cast yields one contact, so an object further along the same segment is not struck by
    // it.
    if (auto found = effect.get_world().service<engine::physics_world>().linecast(a, b))
        effect.hit(*found->hit_object, found->point);
}

}  // namespace

// Arc sweep.

void skill_cut_ex::describe(engine::fields<skill_cut_ex>& f) {
    describe_base(f);
    f("m_start", &skill_cut_ex::m_start)("m_end", &skill_cut_ex::m_end)("m_step", &skill_cut_ex::m_step)(
        "m_step_angle", &skill_cut_ex::m_step_angle)("m_add_angle", &skill_cut_ex::m_add_angle)(
        "m_cut", &skill_cut_ex::m_cut);
}

// Clears the struck objects, so each activation can strike them anew.
void skill_cut_ex::on_enable() { enable(); }

void skill_cut_ex::update() { cut(); }

// The arc is rebuilt from the current transform on every call, so it follows a moving or turning
// carrier. No rings or a negative step count trace nothing.
void skill_cut_ex::cut() {
    if (m_cut <= 0 || m_step < 0) return;
    const engine::transform& t = get_transform();
    const glm::quat turn = t.rotation();
    const glm::vec3 origin = t.position();
    for (int ring = 1; ring <= m_cut; ++ring) {
        // Rings are spaced evenly and the last lies on m_end; m_start itself gets no ring. From 0
        // to 2 with two rings the radii are 1 and 2.
        const float r = m_start + (m_end - m_start) * static_cast<float>(ring) / static_cast<float>(m_cut);
        glm::vec3 previous{0.0f};
        for (int j = 0; j <= m_step; ++j) {
            // Six steps of 30 degrees give seven points and six segments over a half circle. Angle
            // 0 lies on the object's local x axis and 90 on its local z axis.
            const float theta = (m_add_angle + m_step_angle * static_cast<float>(j)) * radians_per_degree;
            const glm::vec3 point = origin + turn * glm::vec3(r * std::cos(theta), 0.0f, r * std::sin(theta));
            // The first point has no predecessor; it only begins the chain.
            if (j > 0) strike_along(*this, previous, point);
            previous = point;
        }
    }
}

// Blade sweep.

void skill_cut::describe(engine::fields<skill_cut>& f) {
    describe_base(f);
    // m_starts is left out because on_enable rebuilds it.
    f("m_points", &skill_cut::m_points);
}

// Takes the present positions as starts. Without this, a blade switched on again elsewhere would
// sweep the whole way from where it was last active.
void skill_cut::on_enable() {
    enable();
    m_starts.clear();
    // A missing point still takes a slot, which keeps both lists matched by index.
    for (const auto& p : m_points) m_starts.push_back(p ? p->get_transform().position() : glm::vec3(0.0f));
}

void skill_cut::update() {
    // Both sizes are checked because m_starts covers only the points listed when the blade was
    // enabled.
    for (std::size_t i = 0; i < m_points.size() && i < m_starts.size(); ++i) {
        const engine::object* point = m_points[i].get();
        if (!point) continue;
        const glm::vec3 now = point->get_transform().position();
        strike_along(*this, m_starts[i], now);
        // The next segment begins where this one ended, so a fast blade leaves no gap between
        // frames.
        m_starts[i] = now;
    }
}

// Line sweep.

void skill_line::describe(engine::fields<skill_line>& f) {
    describe_base(f);
    f("m_lines", &skill_line::m_lines);
}

void skill_line::on_enable() { enable(); }

void skill_line::update() {
    for (const auto& l : m_lines) {
        const engine::object* line_object = l.get();
        if (!line_object) continue;
        const auto& corners = line_object->children();
        // Three children give two segments. Writing k + 1 on the left keeps an empty list from
        // wrapping the unsigned size below zero.
        for (std::size_t k = 0; k + 1 < corners.size(); ++k)
            chit(corners[k]->get_transform().position(), corners[k + 1]->get_transform().position());
    }
}

void skill_line::chit(glm::vec3 from, glm::vec3 to) { strike_along(*this, from, to); }

// Trigger volume.

void skill_range::describe(engine::fields<skill_range>& f) { describe_base(f); }

void skill_range::on_enable() { enable(); }

void skill_range::on_trigger_enter(engine::component& other) {
    const auto* entering = dynamic_cast<const engine::collider*>(&other);
    if (!entering) return;
    // The contact point is the spot on the entering collider nearest to the area's centre.
    hit(other.owner(), entering->closest_point(get_transform().position()));
}

// Damage-over-time area.

void skill_interval_ex::describe(engine::fields<skill_interval_ex>& f) {
    describe_base(f);
    f("m_attack_interval", &skill_interval_ex::m_attack_interval);
}

void skill_interval_ex::on_trigger_enter(engine::component& other) {
    unit_ex* u = get_unit(other.owner());
    const unit_ex* from = releaser();
    // The timer starts at zero, so the first tick comes with the next update rather than after a
    // full interval.
    if (u && m_skill && from && from->is_enemy(*u)) m_skill_intervals.push_back({u, 0.0f});
}

// Besides the leaving unit this drops records of dead or destroyed ones.
void skill_interval_ex::on_trigger_exit(engine::component& other) {
    const unit_ex* u = get_unit(other.owner());
    std::erase_if(m_skill_intervals, [&](const skill_ray_intercal& r) {
        const unit_ex* inside = r.m_unit.get();
        return !inside || inside == u || inside->is_die();
    });
}

void skill_interval_ex::update() {
    // Destroyed colliders send no exit: their records go here.
    std::erase_if(m_skill_intervals, [](const skill_ray_intercal& r) { return !r.m_unit; });
    const float dt = time().delta_time;
    // By index: a tick may end this area or change its list.
    for (std::size_t i = 0; i < m_skill_intervals.size(); ++i) {
        skill_ray_intercal& record = m_skill_intervals[i];
        // A record either counts down or ticks in a given update. With an interval of 1 s and
        // frames of 0.25 s, four updates bring the timer to 0 and the fifth ticks.
        if (record.m_time > 0.0f) {
            record.m_time -= dt;
            continue;
        }
        // Set before the strike, because release() may change the list and leave the reference
        // dangling.
        record.m_time = m_attack_interval;
        if (unit_ex* u = record.m_unit.get()) release(*u);
    }
}

// Units inside at the time are forgotten, along with their timers.
void skill_interval_ex::on_disable() { m_skill_intervals.clear(); }

// A record can outlive its unit's death or the releaser, so both are checked again at each tick.
void skill_interval_ex::release(unit_ex& target) {
    if (target.is_die() || !releaser()) return;
    release_on(target, m_damage_multiplier, m_hit_action);
    // The null object keeps the effect exactly at the accept position instead of pushing it into a
    // body.
    if (m_hit_effect) hit_effect(nullptr, target.get_accept_pos());
    knock_back(target);
}

// Whirlpool.

void skill_vortex::describe(engine::fields<skill_vortex>& f) {
    describe_base(f);
    f("m_boss", &skill_vortex::m_boss)("m_force", &skill_vortex::m_force)(
        "m_random_move_max", &skill_vortex::m_random_move_max)("m_root", &skill_vortex::m_root)(
        "m_speed", &skill_vortex::m_speed);
}

void skill_vortex::start() {
    if (m_random_move_max > 0) random_move();
}

// Each finished move starts the next one, so a single call from start() keeps the wandering going.
// The zero speed check also protects the division below.
void skill_vortex::random_move() {
    engine::object* root = m_root.get();
    if (!root || m_random_move_max <= 0 || m_speed <= 0.0f) return;
    const int m = m_random_move_max;
    const glm::vec3 from = root->get_transform().position();
    // The offset is taken from the present place, not the starting one, so the path can drift away
    // over time. An offset of (3, 0, 4) is 5 m long and takes 2 s at speed 2.5.
    const glm::vec3 to = from + glm::vec3(static_cast<float>(engine::random::range(-m, m)), 0.0f,
                                          static_cast<float>(engine::random::range(-m, m)));
    // The callback holds a weak handle because the tween may finish after this component is gone.
    const engine::weak<skill_vortex> self(this);
    get_world()
        .service<engine::tween_clock>()
        .move(*root, to, glm::distance(from, to) / m_speed)
        .set_ease(engine::ease::in_out_sine)
        .on_complete([self] {
            if (skill_vortex* vortex = self.get()) vortex->random_move();
        });
}

bool skill_vortex::accepts(const unit_ex& u) const {
    const unit_ex* from = releaser();
    // With a skill set, a unit must be an enemy of a living releaser and of another camp. Without
    // a skill this test is passed by everybody.
    if (m_skill && (!from || !from->is_enemy(u) || u.m_camp == from->m_camp)) return false;
    const bool boss = u.m_data && u.m_data->m_t_unit &&
                      static_cast<e_unit_rank>(u.m_data->m_t_unit->m_rank) == e_unit_rank::boss;
    return !(m_boss && boss);
}

void skill_vortex::on_trigger_enter(engine::component& other) {
    unit_ex* u = get_unit(other.owner());
    if (u && accepts(*u)) m_units.emplace_back(u);
}

void skill_vortex::on_trigger_exit(engine::component& other) {
    const unit_ex* u = get_unit(other.owner());
    const auto found = std::find_if(m_units.begin(), m_units.end(),
                                    [&](const engine::weak<unit_ex>& h) { return h.get() == u; });
    // A null u would match a handle whose unit is gone, so it must not lead to an erase.
    if (u && found != m_units.end()) m_units.erase(found);
}

// Gone units are erased first; the loop then uses the handles without a null check.
void skill_vortex::late_update() {
    std::erase_if(m_units, [](const engine::weak<unit_ex>& h) { return !h; });
    const unit_ex* from = releaser();
    for (const auto& h : m_units) {
        unit_ex* u = h.get();
        // A force of exactly 0 takes this branch and sets a zero push.
        if (m_force >= 0.0f)
            pull(*u);
        else if (from)  // snapping measures against the releaser: none, no snap
            snap(*u, *from);
    }
}

void skill_vortex::snap(unit_ex& u, const unit_ex& from) const {
    const glm::vec3 centre = get_transform().position();
    // The unit keeps its own height and moves only in the horizontal plane.
    const glm::vec3 v{centre.x, u.position().y, centre.z};
    auto& physics = get_world().service<engine::physics_world>();
    // Nothing is moved while a blocker occupies the centre.
    if (physics.check_box(v, snap_clearance, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), snap_blockers,
                          engine::trigger_query::ignore))
        return;
    const float a = u.unit_dis(from.position());
    const float b = from.unit_dis(v);
    // The snap must bring the unit nearer to the releaser. At 6 m with the centre at 4 m it is
    // moved; at 3 m it stays.
    if (a > snap_reach && a > b) u.get_transform().set_position(v);
}

void skill_vortex::pull(unit_ex& u) const {
    // The push goes through the unit's controller: a unit without one is not dragged.
    auto* motor = u.m_ai ? u.owner().get_component<unit_move>() : nullptr;
    if (!motor || !u.m_data) return;
    glm::vec3 d = get_transform().position() - u.position();
    d.y = 0.0f;
    // A force of 1 drags at the unit's own move speed, 0.5 at half of it. The value replaces the
    // former push, and at the centre direction_to gives zero, so the unit is not pushed.
    motor->m_push =
        direction_to(glm::vec3(0.0f), d) * u.m_data->get_att(e_unit_attribute::e_move_speed) * m_force;
}

// Wall.

void skill_wall::describe(engine::fields<skill_wall>& f) { describe_base(f); }

// The releaser must be known before start() runs; without one the wall keeps its rotation.
void skill_wall::start() {
    if (const unit_ex* from = releaser()) get_transform().look_at(from->position());
}

// Beam.

void skill_ray::describe(engine::fields<skill_ray>& f) {
    describe_base(f);
    f("beamStart", &skill_ray::beamStart)("beamEnd", &skill_ray::beamEnd)("beam", &skill_ray::beam)(
        "beamEndOffset", &skill_ray::beamEndOffset)("textureScrollSpeed", &skill_ray::textureScrollSpeed)(
        "textureLengthScale", &skill_ray::textureLengthScale)("m_unit", &skill_ray::m_unit)(
        "m_look_at", &skill_ray::m_look_at);
}

// Both handles may stay empty; ray() then leaves out the line or the capsule.
void skill_ray::start() {
    if (const engine::object* body = beam.get()) line = body->get_component<engine::line_renderer>();
    m_capsule = owner().get_component<engine::capsule_collider>();
}

void skill_ray::on_enable() {
    if (beamStart) show_pieces(true);
}

void skill_ray::on_disable() { show_pieces(false); }

void skill_ray::show_pieces(bool show) {
    for (const auto* piece : {&beamStart, &beamEnd, &beam})
        if (engine::object* o = piece->get()) o->set_active(show);
}

void skill_ray::update() { ray(); }

// The result is not of unit length; ray() normalizes it. A target practically at the origin gives
// no direction, so forward is used.
glm::vec3 skill_ray::aim(glm::vec3 origin) const {
    const unit_ex* carrier = m_unit.get();
    if (m_look_at && carrier && !carrier->m_skill_targets.empty())
        // A target gone leaves the beam aimed ahead.
        if (const unit_ex* target = carrier->m_skill_targets.front().get()) {
            const glm::vec3 to = target->get_accept_pos() - origin;
            if (glm::length(to) > 0.00001f) return to;
        }
    return get_transform().forward();
}

void skill_ray::ray() {
    const glm::vec3 origin = get_transform().position();
    const glm::vec3 dir = glm::normalize(aim(origin));
    engine::line_renderer* body = line.get();
    if (body) {
        body->set_position_count(2);
        body->set_position(0, origin);
    }
    engine::object* start_piece = beamStart.get();
    engine::object* end_piece = beamEnd.get();
    if (start_piece) start_piece->get_transform().set_position(origin);
    engine::capsule_collider* capsule = m_capsule.get();
    // Without a capsule the cast has no thickness.
    const float radius = capsule ? capsule->radius() : 0.0f;
    auto& physics = get_world().service<engine::physics_world>();
    const auto found =
        physics.sphere_cast(origin, radius, dir, max_length, beam_layers, engine::trigger_query::ignore);
    // The end is pulled back from the contact: a hit 10 m ahead with an offset of 1 ends the beam
    // at 9 m. With no hit the offset is not applied.
    const glm::vec3 end = found ? found->point - dir * beamEndOffset : origin + dir * max_length;
    if (end_piece) end_piece->get_transform().set_position(end);
    if (body) body->set_position(1, end);
    // Done after both pieces are placed, so that each faces the other's new position.
    if (start_piece && end_piece) {
        start_piece->get_transform().look_at(end);
        end_piece->get_transform().look_at(origin);
    }
    const float length = glm::distance(origin, end);
    if (engine::material* m = body ? body->shared_material() : nullptr) {
        // Tiling grows with length, so the pattern is not stretched: 9 m at a length scale of 3
        // repeats it three times.
        m->m_main_texture_scale = {length / textureLengthScale, 1.0f};
        m->m_main_texture_offset.x -= time().delta_time * textureScrollSpeed;
    }
    if (capsule) {
        capsule->set_height(length + 1.0f);
        const glm::vec3 c = capsule->center();
        // The centre sits at half the height: a 9 m beam gives height 10 and local z 5, so a
        // capsule lying along z starts at the object.
        capsule->set_center({c.x, c.y, (length + 1.0f) / 2.0f});
    }
}

}  // namespace game
