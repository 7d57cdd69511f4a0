// Player control: neutral until it is filled in.
#include "engine/assets/component_registry.h"
#include "game/units/unit_player.h"

namespace game {

static const engine::register_component<unit_player> player_registration{"unit_player"};

void unit_player::attack_dodge() {}
void unit_player::dffanse_end() {}

}  // namespace game
