// The lamp: neutral until the lamp's rules are filled in.
#include "game/units/unit_light.h"

namespace game {

float unit_light::get_att(e_unit_attribute) const { return 1.0f; }
void unit_light::set_brightness(float) {}

}  // namespace game
