// Flight, aim and arrival of the flying effect kinds, and the volleys of the launchers.
#include "game/units/skills/skill_projectiles.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/instantiate.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/move_tween.h"
#include "engine/tween/tween_clock.h"
#include "game/combat/skill.h"
#include "game/core/sys.h"
#include "game/units/core/unit_ex.h"

namespace game {

namespace {

// Moves the effect kinds that fly and lets the launchers spawn them as copies of template objects.
// The homing missile and the arrow keep their last position and each frame cast a ray over the
// step just flown before taking the next one, the orb tests a sphere where it stands, the path
// missile follows a tween and the grenade is left to physics and a timer. A launcher passes its
// skill to the copies, since the hit tests need that skill's releaser to tell friend from enemy.
// Most ends go the same way: further flight is stopped, effects are released and the owner is
// destroyed, often after a delay.
const engine::register_component<skill_missile_ex> missile_ex_registration{"skill_missile_ex"};
const engine::register_component<skill_missile_launcher> missile_launcher_registration{
    "skill_missile_launcher"};
const engine::register_component<skill_bow> bow_registration{"skill_bow"};
const engine::register_component<skill_grenade> grenade_registration{"skill_grenade"};
const engine::register_component<skill_magic_ball> magic_ball_registration{"skill_magic_ball"};
const engine::register_component<skill_missile> missile_registration{"skill_missile"};
const engine::register_component<skill_launcher> launcher_registration{"skill_launcher"};

// Used alone when m_olny_ground is set, so that such a missile flies through units and walls and
// stops on this layer only.
constexpr engine::layer_mask ground_layer = engine::layer_bit(15);
constexpr engine::layer_mask flight_layers = engine::layer_bit(9) | engine::layer_bit(10) |
                                             engine::layer_bit(unit_ex::unit_layer) | engine::layer_bit(14) |
                                             ground_layer;
constexpr engine::layer_mask arrow_layers =
    engine::all_layers & ~engine::layer_bit(5) & ~engine::layer_bit(10);
constexpr engine::layer_mask orb_layers =
    engine::layer_bit(9) | engine::layer_bit(10) | engine::layer_bit(unit_ex::unit_layer) | ground_layer;
constexpr float orb_burst_life = 2.0f;
constexpr int path_resolution = 10;
constexpr float path_look_ahead = 0.01f;
constexpr float path_first_leg = 0.3f;

// Rising to `top` by `growth` a second, never past it.
void speed_up(float& value, float top, float growth, float dt) {
    // A value already above `top` is left as it is rather than pulled down. With value 9.98, top
    // 10, growth 1 and dt 0.05 the sum is 10.03, and the result is 10.
    if (value < top) value = std::min(value + dt * growth, top);
}

// Builds the rotation whose forward axis is `direction`, with world y as up. The direction must
// not be zero, because normalising it would give NaN; home_on() checks the length first.
glm::quat look_rotation(glm::vec3 direction) {
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The normalised linear blend of two rotations, taking the short way.
glm::quat nlerp(glm::quat from, glm::quat to, float t) {
    // q and -q are the same rotation, but blending towards the one with a negative dot product
    // would turn the long way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

// Each axis is drawn on its own, so the offsets fill a cube of half-width `spread`, not a sphere.
glm::vec3 random_offset(float spread) {
    return {engine::random::range(-spread, spread), engine::random::range(-spread, spread),
            engine::random::range(-spread, spread)};
}

// A copy of `source` at the scene root, placed where it is and turned by a random scatter.
engine::object& scattered_copy(const engine::object& source, float scatter) {
    // The copy is made without a parent, so world position and world angles are copied over by
    // hand; its scale is not touched here.
    engine::object& copy = engine::instantiate(source, nullptr);
    copy.get_transform().set_position(source.get_transform().position());
    copy.get_transform().set_euler_angles(source.get_transform().euler_angles() + random_offset(scatter));
    return copy;
}

// A random element by reference, so that the caller can also swap it out of the list. The list
// must not be empty, and the index stays in range only because the upper bound is left out of the
// draw.
template <class T>
T& pick(std::vector<T>& items) {
    return items[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(items.size())))];
}

// Drops the entries whose unit is gone.
void drop_gone(std::vector<engine::weak<unit_ex>>& units) {
    std::erase_if(units, [](const engine::weak<unit_ex>& u) { return !u; });
}

// A max_num of zero or less means no limit.
bool limit_reached(std::int32_t max_num, std::int32_t fired) { return max_num > 0 && fired >= max_num; }

}  // namespace

// Homing missile.

void skill_missile_ex::describe(engine::fields<skill_missile_ex>& f) {
    describe_base(f);
    f("m_olny_ground", &skill_missile_ex::m_olny_ground)("m_move_speed", &skill_missile_ex::m_move_speed)(
        "m_angle_speed", &skill_missile_ex::m_angle_speed)("m_track_delay", &skill_missile_ex::m_track_delay)(
        "m_track_min", &skill_missile_ex::m_track_min)("m_track", &skill_missile_ex::m_track)(
        "m_trail", &skill_missile_ex::m_trail)("m_release_effects", &skill_missile_ex::m_release_effects)(
        "m_destroy_time", &skill_missile_ex::m_destroy_time)("m_life", &skill_missile_ex::m_life);
}

// The old position starts equal to the current one, so the first frame's ray has no length and
// nothing behind the spawn point is hit.
void skill_missile_ex::start() {
    m_old_pos = get_transform().position();
    if (engine::object* trail = m_trail.get()) trail->set_active(true);
    m_flying = true;
}

// The order matters: life, then the hit test over the last step, then turning, then the move.
// Turning comes after the test because the ray uses the current forward axis, which must still be
// the one the last step was flown along.
void skill_missile_ex::update() {
    if (!m_flying) return;
    const float dt = time().delta_time;
    engine::transform& t = get_transform();
    m_life -= dt;
    if (m_life < 0.0f) {
        arrive(t.position());
        return;
    }
    const glm::vec3 pos = t.position();
    auto& physics = get_world().service<engine::physics_world>();
    // The ray runs from the last position to the present one, so a fast missile cannot jump over a
    // thin wall between two frames.
    m_hit_info = physics.raycast(m_old_pos, t.forward(), glm::distance(m_old_pos, pos),
                                 m_olny_ground ? ground_layer : flight_layers, engine::trigger_query::ignore);
    if (m_hit_info) {
        const unit_ex* struck = m_hit_info->hit_object->get_component_in_parent<unit_ex>();
        const unit_ex* from = releaser();
        // A hit without a unit above it is scenery and ends the flight. A unit ends it only if it
        // has data and is the releaser's enemy; with no releaser, units are flown through.
        if (!struck || (struck->m_data && from && from->is_enemy(*struck))) {
            arrive(m_hit_info->point);
            return;
        }
    }
    if (const unit_ex* target = m_target.get()) home_on(*target, dt);
    speed_up(m_move_speed.x, m_move_speed.y, m_move_speed.z, dt);
    // Saved just before the move, so that the next frame's ray covers exactly this step.
    m_old_pos = t.position();
    t.set_position(m_old_pos + t.forward() * (m_move_speed.x * dt));
}

// Turns the missile a little towards the target's accept position. It runs only while the target
// exists, so the track delay also counts down only then; without a target the missile keeps its
// heading.
void skill_missile_ex::home_on(const unit_ex& target, float dt) {
    const glm::vec3 d = target.get_accept_pos() - get_transform().position();
    // Coming closer than m_track_min switches homing off for good, which keeps the missile from
    // circling a target it can no longer turn onto.
    if (glm::length(d) < m_track_min) m_track = false;
    if (m_track_delay <= 0.0f && m_track) {
        // The turn rate itself grows while homing. From 0 with a growth of 1 it reaches about 1
        // after one second, and a frame of 0.02 s then closes about 2% of the remaining angle. The
        // blend factor is clamped to 1, so a long frame cannot overshoot.
        speed_up(m_angle_speed.x, m_angle_speed.y, m_angle_speed.z, dt);
        if (glm::length(d) > 0.00001f)
            get_transform().set_rotation(nlerp(get_transform().rotation(), look_rotation(d),
                                               std::clamp(dt * m_angle_speed.x, 0.0f, 1.0f)));
    } else {
        m_track_delay -= dt;
    }
}

// Ends the flight on a hit or at the end of life. Clearing m_flying makes update() return at once,
// so this runs once per flight while the object lingers for m_destroy_time, which lets its
// remaining parts fade.
void skill_missile_ex::arrive(glm::vec3 pos) {
    m_flying = false;
    if (engine::object* trail = m_trail.get()) trail->set_active(false);
    release_effects(m_release_effects, true);
    get_transform().set_position(pos);
    get_world().destroy(owner(), m_destroy_time);
}

void skill_missile_ex::on_trigger_enter(engine::component& other) {
    const unit_ex* touched = get_unit(other.owner());
    const unit_ex* from = releaser();
    // The releaser itself does not count. When the releaser is gone nobody can be called an enemy,
    // so a touch by whatever unit sets the flag.
    if (touched && touched != from && !(from && from->is_enemy(*touched))) m_trigger = true;
}

// Homing launcher.

void skill_missile_launcher::describe(engine::fields<skill_missile_launcher>& f) {
    describe_base(f);
    f("m_missile_effect", &skill_missile_launcher::m_missile_effect)(
        "m_interval", &skill_missile_launcher::m_interval)("m_num", &skill_missile_launcher::m_num)(
        "m_max_angle", &skill_missile_launcher::m_max_angle)("m_max_distance",
                                                             &skill_missile_launcher::m_max_distance)(
        "m_scatteri", &skill_missile_launcher::m_scatteri)("m_max_num", &skill_missile_launcher::m_max_num)(
        "m_unit", &skill_missile_launcher::m_unit);
}

// A unit set beforehand is kept; otherwise the search starts at the parent, not at the launcher's
// own object.
void skill_missile_launcher::start() {
    if (m_unit) return;
    if (const engine::object* up = owner().parent()) m_unit = up->get_component_in_parent<unit_ex>();
}

// Re-enabling gives a fresh count and fresh targets. m_time is kept, so the wait left from the
// last volley still applies.
void skill_missile_launcher::on_enable() {
    m_num_index = 0;
    m_units.clear();
    m_temps.clear();
}

void skill_missile_launcher::update() {
    // The limit is tested between volleys, not inside one. With m_max_num 5 and m_num 3 the count
    // goes 0, 3, 6, and firing stops after six.
    if (limit_reached(m_max_num, m_num_index)) return;
    drop_gone(m_units);
    // The search runs again only when no found unit is left, so an enemy that enters the cone
    // later is not noticed while an earlier one still exists.
    if (m_units.empty()) find_unit();
    const auto now = static_cast<float>(time().time);
    if (now <= m_time) return;
    // The next volley is timed from now, so a long frame brings one volley and not several to
    // catch up.
    m_time = now + m_interval;
    for (std::int32_t i = 0; i < m_num && !m_missile_effect.empty(); ++i) {
        const engine::object* source = pick(m_missile_effect).get();
        // A template that is gone uses up its turn in the volley but is not counted towards
        // m_max_num.
        if (!source) continue;
        engine::object& copy = scattered_copy(*source, m_scatteri);
        copy.set_active(true);
        // Drawn once per copy, so all missiles inside one copy chase the same enemy. It may be
        // null, and they then fly straight.
        const engine::weak<unit_ex> target(get_enemy());
        for (auto* missile : copy.get_components_in_children<skill_missile_ex>(true)) {
            missile->m_skill = m_skill;
            missile->m_target = target;
        }
        ++m_num_index;
    }
}

// Fills both lists with the same units: m_units is the standing pool, m_temps the ones still
// waiting for a first missile. The cone is measured from m_unit, while who counts as an enemy is
// decided by the skill's releaser; without either of them nothing is found.
void skill_missile_launcher::find_unit() {
    const unit_ex* cone = m_unit.get();
    const unit_ex* from = releaser();
    const sys* root = sys::instance();
    if (!cone || !from || !root) return;
    for (const auto& handle : root->m_units) {
        unit_ex* u = handle.get();
        // The cone test is cheap; the sight ray runs only for units inside it.
        if (!u || !from->is_enemy(*u) ||
            !sys::CurveRange(cone->get_transform(), u->get_transform(), 0.0f, m_max_distance, m_max_angle) ||
            raycast(*u))
            continue;
        m_units.emplace_back(u);
        m_temps.emplace_back(u);
    }
}

// Takes from m_temps without putting back, then draws freely from m_units. With enemies A and B
// and three missiles, the first two go to A and B in random order and the third to either one.
unit_ex* skill_missile_launcher::get_enemy() {
    drop_gone(m_temps);
    if (!m_temps.empty()) {
        auto& chosen = pick(m_temps);
        unit_ex* u = chosen.get();
        // The unit is read before the swap, because `chosen` is a reference to the slot and
        // afterwards holds another entry. Swapping with the last entry makes the removal cheap;
        // order does not matter in a random draw.
        std::swap(chosen, m_temps.back());
        m_temps.pop_back();
        return u;
    }
    drop_gone(m_units);
    return m_units.empty() ? nullptr : pick(m_units).get();
}

// Arrow.

void skill_bow::describe(engine::fields<skill_bow>& f) {
    describe_base(f);
    f("m_move", &skill_bow::m_move)("m_destroy_time", &skill_bow::m_destroy_time)(
        "m_destroy_delay", &skill_bow::m_destroy_delay)("m_penetrate", &skill_bow::m_penetrate);
}

// Plans the removal at launch, so an arrow that hits nothing still goes away after m_destroy_time.
void skill_bow::start() {
    m_old_pos = get_transform().local_position();
    get_world().destroy(owner(), m_destroy_time);
}

void skill_bow::update() {
    if (m_destroy) return;
    engine::transform& t = get_transform();
    const engine::object* up = owner().parent();
    // The old position is kept in the parent's space and converted with the parent's present
    // transform. A parent that moved since the last frame therefore does not stretch the ray,
    // which covers only the arrow's own flight.
    const glm::vec3 from_world = up ? up->get_transform().transform_point(m_old_pos) : m_old_pos;
    const float length = glm::distance(from_world, t.position());
    auto& physics = get_world().service<engine::physics_world>();
    m_hit_info =
        physics.raycast(from_world, t.forward(), length, arrow_layers, engine::trigger_query::ignore);
    if (m_hit_info) {
        // Only a unit on the hit object itself counts, not one further up. Without a skill there
        // is nobody to strike for, so everything hit is treated as scenery and stops the arrow.
        unit_ex* struck = m_skill ? m_hit_info->hit_object->get_component<unit_ex>() : nullptr;
        const unit_ex* from = releaser();
        if (struck && struck->m_data && from && from->is_enemy(*struck)) {
            // A penetrating arrow can meet the same enemy in several frames; m_hurts makes sure
            // each one is struck once.
            const bool first =
                std::none_of(m_hurts.begin(), m_hurts.end(),
                             [&](const engine::weak<unit_ex>& h) { return h.get() == struck; });
            if (first) {
                m_hurts.emplace_back(struck);
                release_on(*struck, 1.0f, {});
                hit_effect(nullptr, m_hit_info->point);
            }
            if (!m_penetrate) {
                stop();
                return;
            }
        } else if (!struck) {
            hit_effect(nullptr, m_hit_info->point);
            stop();
            return;
        }
    }
    m_old_pos = t.local_position();
    // m_move is turned by the arrow's rotation and applied in the parent's space, so an arrow
    // under a moving parent is carried along with it.
    t.set_local_position(m_old_pos + t.local_rotation() * (m_move * time().delta_time));
}

// Setting m_destroy freezes the arrow where it is, and it stays visible for m_destroy_delay before
// it goes.
void skill_bow::stop() {
    m_destroy = true;
    get_world().destroy(owner(), m_destroy_delay);
}

// Grenade.

void skill_grenade::describe(engine::fields<skill_grenade>& f) {
    describe_base(f);
    f("m_force", &skill_grenade::m_force)("m_timer", &skill_grenade::m_timer)(
        "m_release_effects", &skill_grenade::m_release_effects)("m_destroy_time",
                                                                &skill_grenade::m_destroy_time)(
        "m_explode_sounds", &skill_grenade::m_explode_sounds)("m_collision_sounds",
                                                              &skill_grenade::m_collision_sounds);
}

// The push is given once, along the forward axis at launch. The timer starts whether or not there
// is a rigid body, so the blast does not depend on hitting anything.
void skill_grenade::start() {
    if (auto* body = owner().get_component<engine::rigid_body>())
        body->add_force(get_transform().forward() * m_force, engine::force_mode::force);
    invoke("explode", m_timer, [this] { explode(); });
}

void skill_grenade::on_trigger_enter(engine::component& other) {
    const auto* touched = dynamic_cast<const engine::collider*>(&other);
    // Trigger volumes are not solid, so passing through one makes no bounce sound.
    if (touched && !touched->is_trigger()) play_random_sound(m_collision_sounds, get_transform().position());
}

void skill_grenade::explode() {
    const engine::object* source = m_release_effects.get();
    if (!source) return;
    const glm::vec3 here = get_transform().position();
    engine::object& copy = copy_release_effect(*source, here, m_destroy_time);
    // The grenade may have tumbled to any angle; the identity rotation keeps the blast upright.
    copy.get_transform().set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (sys* root = sys::instance(); root && m_shake_cam > 0.0f) root->shake_cam(m_shake_cam);
    play_random_sound(m_explode_sounds, here);
    get_world().destroy(owner());
}

// Orb.

void skill_magic_ball::describe(engine::fields<skill_magic_ball>& f) {
    describe_base(f);
    f("m_move", &skill_magic_ball::m_move)("m_release_effects", &skill_magic_ball::m_release_effects)(
        "m_destroy_time", &skill_magic_ball::m_destroy_time)(
        "m_random_angle", &skill_magic_ball::m_random_angle)("m_radius", &skill_magic_ball::m_radius);
}

// Adds a random yaw once at launch, so orbs fired together fan out. A range of -15 to 15 turns an
// orb facing 90 to somewhere between 75 and 105.
void skill_magic_ball::start() {
    engine::transform& t = get_transform();
    glm::vec3 angles = t.local_euler_angles();
    angles.y += engine::random::range(m_random_angle.x, m_random_angle.y);
    t.set_local_euler_angles(angles);
}

void skill_magic_ball::update() {
    if (m_released) return;
    engine::transform& t = get_transform();
    t.set_local_position(t.local_position() + t.local_rotation() * (m_move * time().delta_time));
    // Tested after the move, so a burst happens at the new place in the same frame. When contact
    // and the end of life fall together, contact wins and the burst still happens once.
    if (touches_target()) {
        release_skill();
        return;
    }
    if (m_destroy_time > 0.0f) m_destroy_time -= time().delta_time;
    if (m_destroy_time <= 0.0f) release_skill();
}

// True for scenery on the orb's layers or for a unit of another camp. Units of the same camp are
// passed through, and so are all units when the skill or its releaser is missing.
bool skill_magic_ball::touches_target() {
    auto& physics = get_world().service<engine::physics_world>();
    const unit_ex* from = releaser();
    for (const engine::collider* c :
         physics.overlap_sphere(get_transform().position(), m_radius, orb_layers)) {
        const engine::object& o = c->owner();
        // The sphere is centred on the orb, so its own collider would otherwise be reported and
        // burst it at once.
        if (&o == &owner()) continue;
        if (o.layer() != unit_ex::unit_layer) return true;
        const unit_ex* u = o.get_component<unit_ex>();
        if (u && m_skill && from && u->m_camp != from->m_camp) return true;
    }
    return false;
}

void skill_magic_ball::release_skill() {
    // Set first, so that an update that still reaches the orb before it is removed does nothing.
    // The burst copies have their own life and outlast the orb.
    m_released = true;
    const glm::vec3 here = get_transform().position();
    for (const auto& e : m_release_effects)
        if (const engine::object* source = e.get()) copy_release_effect(*source, here, orb_burst_life);
    get_world().destroy(owner());
}

// Path missile.

void skill_missile::describe(engine::fields<skill_missile>& f) {
    describe_base(f);
    f("m_target_obj", &skill_missile::m_target_obj)("m_target", &skill_missile::m_target)(
        "m_height", &skill_missile::m_height)("m_speed", &skill_missile::m_speed)(
        "m_trail", &skill_missile::m_trail)("m_release_effects", &skill_missile::m_release_effects)(
        "m_destroy_time", &skill_missile::m_destroy_time);
}

// Picks the aim in order of preference: the skill's own target, the first of the releaser's
// targets that still exists, the target object, and last the fixed point in m_target.
glm::vec3 skill_missile::aim_point() const {
    if (m_skill) {
        if (const unit_ex* target = m_skill->m_target.get()) return target->position();
        // Skills are not given a target when they are released: the releaser's is the one meant.
        if (const unit_ex* from = releaser())
            for (const auto& t : from->m_skill_targets)
                if (const unit_ex* target = t.get()) return target->position();
    }
    if (const engine::object* target = m_target_obj.get()) return target->get_transform().position();
    return m_target;
}

// Aims once and flies a fixed curve, so a target that moves afterwards is not followed.
void skill_missile::start() {
    m_target = aim_point();
    const engine::transform& t = get_transform();
    const glm::vec3 p0 = t.position();
    const glm::vec3 spread{engine::random::range(-m_height.y, m_height.y),
                           engine::random::range(m_height.x, m_height.y),
                           engine::random::range(-m_height.y, m_height.y)};
    // The second point lifts the start along the missile's up axis, and the third lies 30% of the
    // way with a random shift. From (0,0,0) to (0,0,10) with m_height (1,3) and up along y, the
    // second is (0,1,0) and the third has x from -3 to 3, y from 1 to 3 and z from 0 to 6.
    m_path = {p0, p0 + t.up() * m_height.x, p0 + path_first_leg * (m_target - p0) + spread, m_target};
    if (engine::object* trail = m_trail.get()) trail->set_active(true);
    // The tween belongs to the clock and may finish after the missile is gone, so the callback
    // holds a weak handle and checks it.
    const engine::weak<skill_missile> self(this);
    get_world()
        .service<engine::tween_clock>()
        .path_move(owner(), m_path, m_speed, path_resolution)
        .set_ease(engine::ease::in_sine)
        .orient_to_path(path_look_ahead)
        .on_complete([self] {
            if (skill_missile* missile = self.get()) missile->arrive();
        });
}

void skill_missile::arrive() {
    if (engine::object* trail = m_trail.get()) trail->set_active(false);
    release_effects(m_release_effects, true);
    get_world().destroy(owner(), m_destroy_time);
}

// Volley launcher.

void skill_launcher::describe(engine::fields<skill_launcher>& f) {
    describe_base(f);
    f("m_missile_effect", &skill_launcher::m_missile_effect)("m_interval", &skill_launcher::m_interval)(
        "m_scatteri", &skill_launcher::m_scatteri)("m_num", &skill_launcher::m_num)(
        "m_local", &skill_launcher::m_local)("m_max_num", &skill_launcher::m_max_num);
}

// Only the count starts over; m_time stays, so switching the launcher off and on does not skip the
// interval.
void skill_launcher::on_enable() { m_num_index = 0; }

void skill_launcher::late_update() {
    const engine::object* source = m_missile_effect.get();
    // Tested before the time is touched, so a missing template or a spent limit leaves the
    // schedule alone.
    if (!source || limit_reached(m_max_num, m_num_index)) return;
    const auto now = static_cast<float>(time().time);
    if (now <= m_time) return;
    m_time = now + m_interval;
    sys* root = sys::instance();
    for (std::int32_t i = 0; i < m_num; ++i) {
        engine::object& copy = scattered_copy(*source, m_scatteri);
        // The template's local scale gives the right size only under the template's own parent, so
        // the copy visits that parent before moving on to m_local. With a parent scale of 2 and a
        // local scale of 0.5 the size is 1; at the scene root the same value would give 0.5.
        copy.set_parent(source->parent(), true);
        copy.get_transform().set_local_scale(source->get_transform().local_scale());
        copy.set_parent(m_local.get(), true);
        copy.set_active(true);
        // Hands this launcher's skill to the copy, so that its hits are judged by the same
        // releaser.
        if (root) root->set_skill(m_skill, &copy);
        ++m_num_index;
    }
}

}  // namespace game
