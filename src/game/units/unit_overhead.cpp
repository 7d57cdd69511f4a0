// The unit's overhead widgets: neutral until the overhead bars are filled in.
#include "game/units/unit_ex.h"

namespace game {

void unit_ex::create_hp_prg() {}

}  // namespace game
