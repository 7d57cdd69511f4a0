#include "game/units/core/unit_timer.h"

#include "engine/core/log.h"
#include "game/combat/skill.h"
#include "game/combat/skill_manager.h"
#include "game/units/core/unit_ex.h"

namespace game {

static const engine::register_component<unit_timer> registration{"unit_timer"};

void unit_timer::start_timer() {
    invoke("release_skill", m_time, [this] { release_skill(); });
}

void unit_timer::release_skill() {
    if (m_released) return;
    unit_ex* unit = owner().get_component<unit_ex>();
    const s_t_unit* row = unit && unit->m_data ? unit->m_data->m_t_unit : nullptr;
    if (!row || row->m_skills.empty()) {
        engine::log::error(owner().path() + ": unit_timer needs a unit whose row lists a skill");
        return;
    }
    m_released = true;
    m_skill = skill_manager::create_skill(row->m_skills.front(), 0);
    m_skill->m_release = unit;
    m_skill->release_start(nullptr);
    const s_t_skill* skill_row = m_skill->m_t_skill();
    if (!skill_row) engine::log::error(owner().path() + ": unit_timer's skill has no row; the unit ends at once");
    const engine::weak<unit_ex> self(unit);
    invoke("remove_obj", skill_row ? skill_row->m_time : 0.0f, [self] {
        if (unit_ex* u = self.get(); u && u->m_data) u->m_data->set_hp(0.0f);
    });
}

}  // namespace game
