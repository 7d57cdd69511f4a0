// Damage resolution, which skills and buffs call: neutral until it is filled in.
#include "game/combat/skill.h"

namespace game {

bool skill::release(unit_ex&, float, const std::string&) { return false; }
bool skill::release(unit_ex&, glm::vec3, float, const std::string&, const std::string&, bool, float) {
    return false;
}
void skill::halo_attack(unit_ex&, const std::string&, const std::string&) {}

}  // namespace game
