/*
 * Gives an object unit a skill that goes off after a countdown or on demand, and then ends the
 * unit. On start the unit is found and its skill built before any countdown begins, because
 * release_skill does nothing without both. The countdown ends in release_skill, which fires the
 * skill and leaves the ending to a second scheduled call in remove_after_skill.
 */
#include "game/units/core/unit_timer.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/combat/skill.h"
#include "game/combat/skill_manager.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace game {

static const engine::register_component<unit_timer> registration{"unit_timer"};

std::shared_ptr<skill> object_unit_skill(unit_ex& unit, const char* who) {
    const s_t_unit* row = unit.m_data ? unit.m_data->m_t_unit : nullptr;
    if (!row || row->m_skills.empty()) {
        engine::log::error(unit.owner().path() + ": " + who + " needs a unit whose row lists a skill");
        return nullptr;
    }
    std::shared_ptr<skill> made = skill_manager::create_skill(row->m_skills.front(), 0);
    if (made) made->m_release = &unit;
    return made;
}

void remove_after_skill(engine::component& self, unit_ex& unit, skill& s) {
    const s_t_skill* skill_row = s.m_t_skill();
    if (!skill_row) engine::log::error(unit.owner().path() + ": its skill has no row; the unit ends at once");
    // Held weakly, since the unit may be gone by the time the callback runs.
    const engine::weak<unit_ex> target(&unit);
    self.invoke("remove_obj", skill_row ? skill_row->m_time : 0.0f, [target] {
        if (unit_ex* u = target.get(); u && u->m_data) u->m_data->set_hp(0.0f);
    });
}

void unit_timer::start() {
    if (!m_unit) m_unit = owner().get_component<unit_ex>();
    if (unit_ex* unit = m_unit.get()) m_skill = object_unit_skill(*unit, "unit_timer");
    if (m_auto) start_timer();
}

void unit_timer::start_timer() {
    invoke("release_skill", m_time, [this] { release_skill(); });
}

void unit_timer::release_skill() {
    unit_ex* unit = m_unit.get();
    // m_release stays true after the first release, so a countdown that ends after a chained
    // release does nothing.
    if (m_release || !unit || !m_skill) return;
    m_release = true;
    m_skill->release_start(nullptr);
    remove_after_skill(*this, *unit, *m_skill);
}

}  // namespace game
