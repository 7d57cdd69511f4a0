/*
 * Turns an enemy's presence in the trigger into skill releases: on_trigger_stay raises m_release,
 * and update spends it, counting down to removal. chain bypasses both and fires at once.
 */
#include "game/world/unit_trap.h"

#include "engine/core/object.h"
#include "game/combat/skill.h"
#include "game/units/core/unit_ex.h"
#include "game/units/core/unit_timer.h"

namespace game {

static const engine::register_component<unit_trap> registration{"unit_trap"};

void unit_trap::start() {
    if (!m_unit) m_unit = owner().get_component<unit_ex>();
    if (unit_ex* unit = m_unit.get()) m_skill = object_unit_skill(*unit, "unit_trap");
}

void unit_trap::on_trigger_stay(engine::component& other) {
    const unit_ex* self = m_unit.get();
    const unit_ex* visitor = other.owner().get_component_in_parent<unit_ex>();
    if (m_trigger_num > 0 && self && !self->is_die() && visitor && self->is_enemy(*visitor)) m_release = true;
}

void unit_trap::update() {
    // A request made while the skill is running or cooling costs no trigger.
    if (m_trigger_num > 0 && m_release && m_skill && !m_skill->is_release() && !m_skill->is_cool()) {
        release_skill();
        if (--m_trigger_num == 0) remove_obj();
    }
    // Cleared on every update, so a request is not saved up; an enemy must still be inside when
    // the skill is ready again.
    m_release = false;
}

void unit_trap::release_skill() {
    if (m_skill && m_unit) m_skill->release_start(nullptr);
}

void unit_trap::remove_obj() {
    if (unit_ex* unit = m_unit.get(); unit && m_skill) remove_after_skill(*this, *unit, *m_skill);
}

void unit_trap::chain() {
    if (!m_chain) return;
    // At zero, neither on_trigger_stay nor update can release the skill again.
    m_trigger_num = 0;
    release_skill();
    remove_obj();
}

}  // namespace game
