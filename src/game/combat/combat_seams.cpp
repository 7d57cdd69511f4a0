// Behaviour the unit record and the buffs call before damage resolution and the lamp exist:
// neutral until those systems fill it in.
#include "game/combat/skill.h"
#include "game/combat/unit_light.h"

namespace game {

float unit_light::get_att(e_unit_attribute) const { return 1.0f; }
void unit_light::set_brightness(float) {}
bool skill::release(unit_ex&, float, const std::string&) { return false; }
void skill::halo_attack(unit_ex&, const std::string&, const std::string&) {}

}  // namespace game
