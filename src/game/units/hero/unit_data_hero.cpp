// The unit record's questions about the hero controller and lamp of its unit.
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_light.h"
#include "game/units/hero/unit_player.h"

namespace game {

bool unit_data::owner_is_player() const {
    const unit_ex* u = m_unit.get();
    return u && u->m_unit_player;
}

void unit_data::restart_player_recovery() const {
    if (const unit_ex* u = m_unit.get())
        if (unit_player* p = u->m_unit_player.get()) p->reset_recovery();
}

// The path runs from record to unit to controller and ends in null at the first missing link, so a
// caller has to test the result.
unit_survival_mode* unit_data::survival() const {
    const unit_ex* unit = m_unit.get();
    const unit_player* control = unit ? unit->m_unit_player.get() : nullptr;
    return control ? control->m_survival.get() : nullptr;
}

// Without a unit or a lamp the factor is 1, which leaves a product unchanged. A lamp answers from
// the row of its current level, so the result shifts as the lamp burns down.
float unit_data::lamp_att(e_unit_attribute a) const {
    const unit_ex* u = m_unit.get();
    const unit_light* lamp = u ? u->m_light.get() : nullptr;
    return lamp ? lamp->get_att(a) : 1.0f;
}

}  // namespace game
