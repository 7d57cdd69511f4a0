// Behaviour of the combat records that the unit record reads; the buff, skill, skill-book and
// lamp systems fill these in.
#include "game/combat/buffer.h"
#include "game/combat/skill.h"
#include "game/combat/unit_light.h"

namespace game {

bool buffer::is_end() const { return false; }
float buffer::get_att(e_unit_attribute) const { return 0.0f; }
float buffer::get_att_pe(e_unit_attribute) const { return 1.0f; }
float unit_light::get_att(e_unit_attribute) const { return 1.0f; }
void unit_light::set_brightness(float) {}
bool skill::release(unit_ex&, float, const std::string&) { return false; }

}  // namespace game
