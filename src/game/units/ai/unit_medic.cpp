/*
 * Runs a combat healer that prefers mending a hurt friend to striking an enemy. A repeating
 * find_unit() picks a target with the matching skill, then clears m_find_unit so that the choice
 * stands. The per-frame update() acts on that pair through pursue(), which walks, releases or
 * backs off and sets m_find_unit again when a new search is due.
 */
#include <cmath>

#include "engine/assets/component_registry.h"
#include "game/combat/skill.h"
#include "game/units/ai/ai_find_target.h"
#include "game/units/core/unit_ex.h"
#include "game/units/ai/unit_kinds.h"

namespace game {

static const engine::register_component<unit_medic> medic_registration{"unit_medic"};

namespace {

constexpr std::size_t attack_skill = 0;
constexpr std::size_t heal_skill = 1;

float hp_ratio(unit_ex& u) {
    const float max_hp = u.m_data->get_att(e_unit_attribute::e_max_hp);
    // A unit with no maximum counts as full, so it never gets below best_ratio and never becomes a
    // patient.
    return max_hp > 0.0f ? u.m_data->get_hp() / max_hp : 1.0f;
}

}  // namespace

void unit_medic::start() {
    init();
    invoke_repeating("find_unit", 0.0f, ai_find_target::decision_interval, [this] { find_unit(); });
}

void unit_medic::find_unit() {
    unit_ex* u = m_unit.get();
    if (!u || !u->m_data || !u->m_data->m_t_unit || get_skills().size() <= 1 || !m_find_unit) return;
    // A friend healed to full is let go before searching. Whole points are compared: 100.0 of
    // 100.7 counts as full, 99.9 of 100 does not.
    if (unit_ex* t = m_skill_target.get(); t && t->m_camp == u->m_camp && t->m_data &&
                                           std::trunc(t->m_data->get_hp()) ==
                                               std::trunc(t->m_data->get_att(e_unit_attribute::e_max_hp)))
        m_skill_target = nullptr;

    unit_ex* enemy = nullptr;
    unit_ex* patient = nullptr;
    const float range = u->m_data->m_t_unit->m_find_range;
    float enemy_dis = range, patient_dis = range, best_ratio = 1.0f;
    if (const ai_find_target* finder = m_ai_find_target.get())
        for (const skill_target& record : finder->m_targets) {
            unit_ex* other = record.m_unit.get();
            if (!other || !other->m_data) continue;
            if (other->m_data->m_t_unit &&
                other->m_data->m_t_unit->m_type == static_cast<std::int32_t>(e_unit_type::trap))
                continue;
            const float d = u->unit_dis(other);
            if (d <= enemy_dis && u->is_enemy(*other) && !raycast(other->owner())) {
                enemy = other;
                enemy_dis = d;
            } else if (d <= patient_dis && u->is_friend(*other) && hp_ratio(*other) < best_ratio) {
                // Each accepted friend narrows both limits: after one at 4 m with 0.5 left, a
                // friend at 3 m with 0.8 or at 5 m with 0.2 is passed over.
                patient = other;
                best_ratio = hp_ratio(*other);
                patient_dis = d;
            }
        }

    // Healing wins over attacking even with an enemy in sight, unless is_cool() holds it back.
    if (std::shared_ptr<skill> heal = skill_at(heal_skill); patient && !heal->is_cool()) {
        m_skill = heal;
        m_skill_target = patient;
    } else if (enemy) {
        m_skill = skill_at(attack_skill);
        m_skill_target = enemy;
    } else {
        find_enemy();
        if (m_skill_target) m_skill = skill_at(attack_skill);
    }
    if (m_skill_target) m_find_unit = false;
}

void unit_medic::update() {
    if (!activate()) return;
    if (!has_target()) m_find_unit = true;
    pursue();
}

void unit_medic::pursue() {
    if (!has_target() || !m_skill) {
        go_target();
        return;
    }
    if (m_skill->is_release()) {
        face_target();
        push();
        return;
    }
    // Runs once after a release ends: a new search is allowed, and if the target was dropped the
    // frame stops here.
    if (m_release_skill) {
        drop_dead_target();
        m_release_skill = false;
        m_find_unit = true;
        if (!m_skill_target) return;
    }
    const unit_ex* u = m_unit.get();
    const unit_ex* target = m_skill_target.get();
    const s_t_skill* row = m_skill->m_t_skill();
    if (!u || !target || !row) return;
    const float d = target_dis();
    if (d > row->m_max_dis || raycast(target->owner())) {
        if (u->m_data->get_att(e_unit_attribute::e_move_speed) <= 0.0f)
            m_skill_target = nullptr;
        else
            unit_move(target->position());
        m_find_unit = true;
        return;
    }
    // With a row of 2 to 8, a target at 9 was approached above, one at 5 gets the skill, and one
    // at 1 is backed away from.
    if (d >= row->m_min_dis) {
        stop_move(true);
        release_skill();
    } else {
        back_off();
    }
}

}  // namespace game
