// Behaviour of the combat records that the unit record reads; the skill, skill-book and lamp
// systems fill these in.
#include "game/combat/skill.h"
#include "game/combat/skill_book.h"
#include "game/combat/unit_light.h"

namespace game {

float skill_book::get_att(e_unit_attribute) const { return 0.0f; }
float unit_light::get_att(e_unit_attribute) const { return 1.0f; }
void unit_light::set_brightness(float) {}
void skill::release_start(unit_ex*) {}
bool skill::release(unit_ex&, float, const std::string&) { return false; }
void skill::halo_attack(unit_ex&, const std::string&, const std::string&) {}

}  // namespace game
