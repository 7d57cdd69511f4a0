/*
 * Keeps walking, separation and knock-back as separate velocities and turns them into controller
 * moves. Callers set the wanted direction, facing and pushes; move_update() then applies them,
 * moving first and turning second. A knock-back takes over the frame, otherwise walk and push are
 * swept together and a downward ray sets the feet on the ground. An immediate turn goes through
 * update() instead.
 */
#include "game/units/ai/unit_move.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "game/data/enums.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/core/unit_ex.h"

namespace game {

static const engine::register_component<unit_move> move_registration{"unit_move"};

namespace {

constexpr engine::layer_mask ground_mask =
    engine::layer_bit(unit_move::ground_layer) | engine::layer_bit(unit_move::upper_ground_layer);
constexpr float snap_rise = 1.0f;
constexpr float snap_length = 2.0f;

}  // namespace

// At dt 0.02 each call keeps 0.8 of the vector, so a speed of 1 reaches zero on the 18th call.
// Without the clamp, a dt above 0.1 would make the factor negative and reverse the motion.
glm::vec3 decay_velocity(glm::vec3 v, float dt) {
    v *= 1.0f - std::clamp(dt * 10.0f, 0.0f, 1.0f);
    return glm::length(v) < dt ? glm::vec3(0.0f) : v;
}

void unit_move::describe(engine::fields<unit_move>& f) {
    f("m_blast_ratio", &unit_move::m_blast_ratio)("m_root_motion", &unit_move::m_root_motion)(
        "m_unit_controller", &unit_move::m_unit_controller)("m_unit", &unit_move::m_unit);
}

void unit_move::start() {
    if (!m_unit_controller) m_unit_controller = owner().get_component<engine::character_controller>();
    if (!m_unit) m_unit = owner().get_component<unit_ex>();
    if (auto* cc = m_unit_controller.get()) cc->set_enabled(true);
}

// Starts from the present facing, otherwise rotation() would turn the unit toward the identity.
void unit_move::on_enable() { m_rotation = get_transform().rotation(); }

void unit_move::update() {
    if (!m_rot_now) return;
    m_rot_now = false;
    // This path does not ask about stun, angle lock or m_can_move, as rotation() does.
    get_transform().set_rotation(m_rotation);
}

void unit_move::move_update() {
    move();
    rotation();
}

void unit_move::move() {
    const unit_ex* u = m_unit.get();
    if (u && u->m_data && u->m_data->m_t_unit) {
        const auto type = static_cast<e_unit_type>(u->m_data->m_t_unit->m_type);
        // Units of these types are not walked, knocked back or snapped here, yet move_update()
        // still turns them.
        if (type == e_unit_type::defend || type == e_unit_type::uav) return;
    }
    engine::character_controller* cc = m_unit_controller.get();
    if (!cc || !cc->is_active_and_enabled()) return;
    const float dt = time().delta_time;

    // A knock-back frame moves the unit by it alone.
    if (m_blast != glm::vec3(0.0f)) {
        cc->simple_move(m_blast);
        m_blast = decay_velocity(m_blast, dt);
        // Returning here also skips the ground snap and leaves m_push undecayed until the
        // knock-back has died away.
        return;
    }

    // Holding stops the walk, not the push. rotation() does not test the bind buffer, so a bound
    // unit can still turn.
    const bool held =
        (u && (carries_buffer(*u, bind_buffer_type) || carries_buffer(*u, stun_buffer_type))) || !m_can_move;
    const glm::vec3 dir = held ? glm::vec3(0.0f) : m_move;
    if (unit_ex* unit = m_unit.get()) unit->set_animator_float("speed", glm::length(dir));
    // The push counts twice: once alone and once with the walk, taken here as one move of both
    // (the same way, half the sweeps).
    const glm::vec3 walk = dir * m_speed * m_multiple_speed + 2.0f * m_push;
    // A unit standing on ground has nothing to sweep: the snap alone keeps it there.
    const bool standing = walk == glm::vec3(0.0f) && cc->is_grounded();
    if (!m_root_motion && !standing) cc->simple_move(walk);
    if (m_push != glm::vec3(0.0f)) m_push = decay_velocity(m_push, dt);
    // Standing with no ground in reach, it falls after all.
    if (!snap_to_ground() && standing && !m_root_motion) cc->simple_move(walk);
}

bool unit_move::snap_to_ground() {
    // The controller alone floats over steps and down slopes; the ray puts the feet back.
    engine::transform& t = get_transform();
    // Starting 1 above the feet with length 2, the ray reaches ground from 1 above to 1 below: a
    // step down of 0.4 is found, a drop of 1.3 is not.
    const glm::vec3 from = t.position() + glm::vec3(0.0f, snap_rise, 0.0f);
    auto hit = get_world().service<engine::physics_world>().raycast(
        from, glm::vec3(0.0f, -1.0f, 0.0f), snap_length, ground_mask, engine::trigger_query::ignore);
    if (!hit) return false;
    t.set_position(hit->point);
    if (auto* cc = m_unit_controller.get()) cc->sync_transform();
    return true;
}

void unit_move::rotation() {
    const unit_ex* u = m_unit.get();
    if ((u && (carries_buffer(*u, stun_buffer_type) || u->m_angle_lock)) || !m_can_move) return;
    const float speed = u ? u->m_rot_speed : 10.0f;
    engine::transform& t = get_transform();
    // Speed 10 at dt 0.02 closes 0.2 of the remaining turn; the clamp keeps a long frame from
    // overshooting.
    const float share = std::clamp(time().delta_time * speed, 0.0f, 1.0f);
    t.set_rotation(glm::normalize(glm::slerp(t.rotation(), m_rotation, share)));
}

void unit_move::set_rotation(glm::vec3 direction, bool now) {
    // Set before the length checks, so a direction too short to use still requests or cancels the
    // immediate turn, with m_rotation unchanged.
    m_rot_now = now;
    if (glm::length(direction) <= 0.01f) return;
    const glm::vec3 dir = glm::normalize(direction);
    // Straight up or down has no facing about world up.
    if (glm::length(glm::cross(dir, glm::vec3(0.0f, 1.0f, 0.0f))) < 1e-4f) return;
    m_rotation = glm::quatLookAtLH(dir, glm::vec3(0.0f, 1.0f, 0.0f));
}

void unit_move::set_rotation(glm::quat rotation) { m_rotation = rotation; }

void unit_move::stop_move() {
    m_move = glm::vec3(0.0f);
    if (unit_ex* unit = m_unit.get()) unit->set_animator_float("speed", 0.0f);
}

void unit_move::blast(glm::vec3 velocity) {
    const unit_ai* ai = owner().get_component<unit_ai>();
    if (ai && !ai->is_gate_open()) return;
    m_blast += velocity * m_blast_ratio;
}

}  // namespace game
