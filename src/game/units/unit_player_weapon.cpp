// The hero's weapon, wear and work state: neutral until they are filled in.
#include "game/units/unit_player.h"

namespace game {

void unit_player::recover_durability(float) {}
void unit_player::reset_recovery() {}
void unit_player::put_weapon() {}
void unit_player::hide_weapon() {}
void unit_player::out_weapon() {}
void unit_player::activate_interact_completed() {}

}  // namespace game
