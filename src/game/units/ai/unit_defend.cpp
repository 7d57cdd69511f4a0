/*
 * Runs a stationary controller that finds a target when it has none, fires its current skill at it
 * and drops the target when it cannot be hit.
 */
#include "engine/assets/component_registry.h"
#include "game/combat/skill.h"
#include "game/units/core/unit_ex.h"
#include "game/units/ai/unit_kinds.h"

namespace game {

static const engine::register_component<unit_defend> defend_registration{"unit_defend"};
static const engine::register_component<unit_manager> manager_registration{"unit_manager"};

void unit_defend::update() {
    if (!activate()) return;
    if (!has_target()) find_enemy();
    pursue();
}

void unit_defend::pursue() {
    if (!m_skill_target || !m_skill) return;
    if (m_skill->is_release()) {
        face_target();
        return;
    }
    // Finishing a release can replace both skill and target, so the skill is tested again and the
    // target is read only afterwards.
    release_skill_end();
    if (!m_skill) return;
    const unit_ex* target = m_skill_target.get();
    const s_t_skill* row = m_skill->m_t_skill();
    const float d = target_dis();
    // A target at or beyond either distance limit, or for which raycast returns true, is dropped,
    // and the next update looks for another.
    if (target && row && d > row->m_min_dis && d < row->m_max_dis && !raycast(target->owner()))
        release_skill();
    else
        m_skill_target = nullptr;
}

}  // namespace game
