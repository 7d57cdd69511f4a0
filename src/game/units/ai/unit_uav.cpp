/*
 * Flies a drone that hovers around its anchor m_target and shifts toward the current enemy.
 * late_update() finds an enemy when there is none, then move() eases the position and attack()
 * eases the aim point and decides whether to search again. The trigger callbacks keep m_units,
 * whose heads move() stays above while there is an enemy. Both steps use the anchor without a
 * test, relying on the check in late_update().
 */
#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "engine/physics/character_controller.h"
#include "game/combat/skill.h"
#include "game/units/ai/ai_find_target.h"
#include "game/units/core/unit_ex.h"
#include "game/units/ai/unit_kinds.h"
#include "game/units/ai/unit_move.h"

namespace game {

static const engine::register_component<unit_uav> uav_registration{"unit_uav"};

namespace {

constexpr float keep_away = 1.0f;
constexpr float above_heads = 0.5f;

// The step of an exponential approach: the share of the gap closed this frame.
glm::vec3 approach(glm::vec3 from, glm::vec3 to, float rate, float dt) { return from + (to - from) * rate * dt; }

}  // namespace

void unit_uav::describe(engine::fields<unit_uav>& f) {
    describe_ai(f);
    f("m_max_dis", &unit_uav::m_max_dis)("m_speed", &unit_uav::m_speed)("m_target", &unit_uav::m_target)(
        "m_ik_target", &unit_uav::m_ik_target)("m_root", &unit_uav::m_root);
}

void unit_uav::on_trigger_enter(engine::component& other) {
    unit_ex* u = body_unit(other);
    if (!u) return;
    // A unit with several colliders can enter more than once, but is listed once.
    if (std::none_of(m_units.begin(), m_units.end(), [u](const auto& w) { return w.get() == u; }))
        m_units.emplace_back(u);
}

void unit_uav::on_trigger_exit(engine::component& other) {
    unit_ex* u = body_unit(other);
    // With a null u this removes just the expired entries.
    std::erase_if(m_units, [u](const auto& w) { return !w || w.get() == u; });
}

void unit_uav::late_update() {
    if (!activate()) return;
    if (!has_target()) find_enemy();
    if (!m_target) return;
    move();
    attack();
}

void unit_uav::move() {
    const engine::object* anchor = m_target.get();
    engine::transform& t = get_transform();
    const glm::vec3 here = t.position();
    const glm::vec3 anchor_pos = anchor->get_transform().position();
    glm::vec3 goal = anchor_pos;
    if (const unit_ex* target = m_skill_target.get()) {
        const glm::vec3 tp = target->position();
        goal = {tp.x, 0.0f, tp.z};
        // Closer than 1 sideways, the goal lies 1 from the target on the drone's own side, so it
        // does not hover right overhead.
        if (horizontal_distance(here, tp) < keep_away)
            goal += horizontal_dir(tp, here) * keep_away;
        // goal.y is still 0, so the anchor's height counts: height 3 and 4 sideways make 5. Beyond
        // m_max_dis the drone goes back over its anchor.
        if (glm::distance(anchor_pos, goal) > m_max_dis) goal = {anchor_pos.x, 0.0f, anchor_pos.z};
        goal.y = anchor_pos.y;
        // The highest name position wins: with the anchor at 3, a name at 3.2 raises the goal to
        // 3.7.
        for (const auto& w : m_units)
            if (const unit_ex* u = w.get()) goal.y = std::max(goal.y, u->get_name_pos().y + above_heads);
        if (game::unit_move* motor = m_unit_move.get()) motor->set_rotation(horizontal_dir(here, tp), false);
    }
    t.set_position(approach(here, goal, m_speed, time().delta_time));
}

void unit_uav::attack() {
    const unit_ex* target = m_skill_target.get();
    if (!target || !m_skill) {
        if (game::unit_move* motor = m_unit_move.get())
            motor->set_rotation(horizontal_dir(get_transform().position(), m_target->get_transform().position()),
                                false);
        return;
    }
    if (engine::object* aim = m_ik_target.get()) {
        glm::vec3 point = target->position();
        if (const auto* cc = target->m_unit_controller.get()) point += cc->center();
        engine::transform& at = aim->get_transform();
        // The turret looks at this eased point rather than at the target, so its aim trails a
        // moving enemy.
        at.set_position(approach(at.position(), point, m_speed, time().delta_time));
        if (engine::object* turret = m_root.get()) turret->get_transform().look_at(at.position());
    }
    const unit_ex* u = m_unit.get();
    if (m_skill->is_release() || (u && static_cast<double>(u->m_release_time) > time().time)) return;
    release_skill_end();
    target = m_skill_target.get();
    // Without unit data the range is 0, so a target at any distance above 0 starts a new search.
    const float range = u && u->m_data && u->m_data->m_t_unit ? u->m_data->m_t_unit->m_find_range : 0.0f;
    if (target && (target_dis() > range || raycast(target->owner()))) find_enemy();
}

}  // namespace game
