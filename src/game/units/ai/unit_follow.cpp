/*
 * Moves a unit after its leader and looks for an enemy when there is nothing to follow or the
 * leader stands still close by.
 */
#include "engine/assets/component_registry.h"
#include "game/units/core/unit_ex.h"
#include "game/units/ai/unit_kinds.h"
#include "game/units/ai/unit_move.h"

namespace game {

static const engine::register_component<unit_follow> follow_registration{"unit_follow"};

namespace {

constexpr float catch_up = 1.5f;

}  // namespace

void unit_follow::update() {
    if (activate()) move();
}

bool unit_follow::move() {
    unit_ai* leader = m_move_target.get();
    const unit_ex* leader_unit = leader ? leader->m_unit.get() : nullptr;
    if (leader && (!leader_unit || leader_unit->is_die())) {
        // Takes over the dead leader's own leader, so a column closes up one link per frame. At
        // the head of the chain this becomes null, and the next call goes on to find_enemy.
        m_move_target = leader->m_move_target;
        return true;
    }
    game::unit_move* motor = m_unit_move.get();
    const unit_ex* u = m_unit.get();
    if (leader && leader_unit && motor && u) {
        const glm::vec3 here = u->get_transform().local_position();
        const glm::vec3 there = leader_unit->get_transform().local_position();
        const float d = horizontal_distance(here, there);
        float limit = motor->m_speed * catch_up;
        float factor = catch_up;
        // With m_step_dis 2, a gap of 5 hurries at 1.5 times speed straight for the leader, a gap
        // of 3 hurries toward the stored point, and a gap of 1.5 keeps normal speed and walks only
        // while the leader does.
        if (d > 2.0f * m_step_dis) {
            m_target_pos = there;
        } else if (d <= m_step_dis) {
            factor = 1.0f;
            limit = motor->m_speed;
        }
        motor->set_multiple_speed(factor);
        const bool leader_walks = leader->m_move != glm::vec3(0.0f);
        // A stored point reachable within this frame is replaced by the leader's present position,
        // so the unit does not overshoot it. At speed 4 and factor 1.5, a 0.02 s frame covers
        // 0.12.
        if (factor > 1.0f || leader_walks) {
            // Walks the trail of points the leader stood on.
            if (horizontal_distance(here, m_target_pos) <= limit * time().delta_time) m_target_pos = there;
            m_move = horizontal_dir(here, m_target_pos);
            unit_ai::unit_move();
            return true;
        }
        stop_move(true);
    }
    find_enemy();
    return false;
}

}  // namespace game
