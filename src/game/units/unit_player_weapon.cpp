// The hero's weapon, wear and work state: neutral until they are filled in.
#include "engine/core/object.h"
#include "game/units/unit_ex.h"
#include "game/units/unit_player.h"

namespace game {

void unit_player::reset_recovery() {}
void unit_player::put_weapon() {}
void unit_player::hide_weapon() {}
void unit_player::out_weapon() {}
void unit_player::activate_interact_completed() {}

void unit_player::cost_durability(float amount) {
    if (unit_ex* u = owner().get_component<unit_ex>(); u && u->m_data) u->m_data->cost_durability(amount);
}

}  // namespace game
