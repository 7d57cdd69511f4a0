// The shell's flight and landing join here with the skill effect kinds.
#include "game/combat/skill_cannon.h"

namespace game {

static const engine::register_component<skill_cannon> registration{"skill_cannon"};

}  // namespace game
