// What the hero's fights tell the profile.
#include "engine/core/log.h"
#include "game/profile/player.h"

namespace game {

// Survival experience, the map's kill mark, kill missions and costume unlocks come with the
// missions; until then a kill only says so.
void player::kill_enemy(unit_ex*) { engine::log::info("kill_enemy"); }

// The profile's skill list comes with the skill screens; until then it only says so.
void player::add_skill(std::int32_t skill_id) { engine::log::info("add_skill " + std::to_string(skill_id)); }

}  // namespace game
