/*
 * Drives a fighter that searches for a target, closes to its skill's range and releases. Each
 * unlocked update() finds an enemy if there is none, then pursue() informs the animator and takes
 * one course: choose a skill, wait out a release, chase, strike or back off. Chasing and backing
 * off share is_stop(), which decides when to choose another skill. Bumping into certain objects
 * forces skill 0 outside this path.
 */
#include <cmath>

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/combat/skill.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_interact.h"
#include "game/units/hero/unit_player.h"
#include "game/units/ai/unit_kinds.h"

namespace game {

static const engine::register_component<unit_soldier> soldier_registration{"unit_soldier"};

namespace {

constexpr float stuck_after = 1.0f;
constexpr float stuck_dis = 1.0f;
constexpr float degrees_per_radian = 57.29578f;

}  // namespace

void unit_soldier::update() {
    unit_ex* u = m_unit.get();
    if (!activate() || !u || !u->m_data) return;
    // Until m_lock_time passes, the unit stands still and neither searches, strikes nor turns from
    // here.
    if (static_cast<double>(m_lock_time) > time().time) {
        stop_move(false);
        return;
    }
    if (!has_target()) find_enemy();
    pursue();
    lookat();
}

void unit_soldier::pursue() {
    unit_ex* u = m_unit.get();
    const unit_ex* target = m_skill_target.get();
    u->set_animator_bool("has_skill", m_skill != nullptr);
    u->set_animator_bool("has_target", target != nullptr);
    if (target) {
        const glm::vec3 to = target->position() - u->position();
        const glm::vec3 fwd = u->get_transform().forward();
        const float lengths = glm::length(to) * glm::length(fwd);
        // The clamp guards acos against rounding past 1, which would give NaN. A target straight
        // to either side gives cosine 0 and so 90 degrees; one at the same spot counts as straight
        // ahead.
        const float cosine = lengths > 1e-6f ? glm::clamp(glm::dot(to, fwd) / lengths, -1.0f, 1.0f) : 1.0f;
        u->set_animator_float("target_rot", std::acos(cosine) * degrees_per_radian);
        if (m_lookat_skill_target) face_target();
    }
    if (!target || !m_skill) {
        select_skill();
        return;
    }
    const double now = time().time;
    // Range is not checked while a release runs; m_move_skill_time decides whether the unit
    // advances or just faces the target.
    if (m_skill->is_release() || static_cast<double>(u->m_release_time) > now) {
        if (static_cast<double>(u->m_move_skill_time) > now)
            unit_move(target->position());
        else
            face_target();
        push();
        return;
    }
    release_skill_end();
    // Read again so that a target changed by release_skill_end() is not used in its old form.
    target = m_skill_target.get();
    if (!target || !m_skill) return;
    const float d = target_dis();
    u->set_animator_float("target_dis", d);
    if (d > m_skill->get_max_dis() || raycast(target->owner())) {
        chase();
        find_enemy();
        return;
    }
    if (d >= m_skill->get_min_dis()) {
        // Clearing this makes the next is_stop() begin a fresh measurement.
        m_is_move = false;
        stop_move(true);
        release_skill();
        return;
    }
    back_off();
    if (is_stop()) select_skill();
}

void unit_soldier::chase() {
    const unit_ex* u = m_unit.get();
    const unit_ex* target = m_skill_target.get();
    // A unit that cannot move gives up a target out of reach; the find_enemy() after chase() in
    // pursue() then looks for another.
    if (u->m_data->get_att(e_unit_attribute::e_move_speed) <= 0.0f) {
        m_skill_target = nullptr;
        return;
    }
    unit_move(target->position());
    if (is_stop()) select_skill();
}

bool unit_soldier::is_stop() {
    const glm::vec3 here = m_unit->position();
    const float now = static_cast<float>(time().time);
    // The first call of a walk just records time and place. If that was at 5.0, is_stop() stays
    // false until 6.0.
    if (!m_is_move) {
        m_is_move = true;
        m_is_move_time = now;
        m_old_pos = here;
        return false;
    }
    if (now - m_is_move_time < stuck_after) return false;
    const bool stuck = glm::distance(here, m_old_pos) < stuck_dis;
    m_old_pos = here;
    return stuck;
}

void unit_soldier::on_controller_collider_hit(const engine::controller_hit& hit) {
    if (m_player || !hit.hit_collider) return;
    engine::object& touched_object = hit.hit_collider->owner();
    unit_ex* touched = touched_object.get_component_in_parent<unit_ex>();
    const bool tool = touched && touched->m_data && touched->m_data->m_t_unit &&
                      touched->m_data->m_t_unit->m_type == static_cast<std::int32_t>(e_unit_type::tool);
    // A hunter strikes what it bumps into that the hero could use, the unit on that very object.
    if (!tool) {
        if (m_ai_type != ai_type::hunter || !touched_object.get_component_in_parent<unit_interact>()) return;
        touched = touched_object.get_component<unit_ex>();
    }
    std::shared_ptr<skill> first = skill_at(0);
    if (!first) return;
    first->init(m_unit.get(), first->m_id);
    m_skill = first;
    release_skill();
    m_skill_target = touched;
}

}  // namespace game
