// Player control: neutral until it is filled in.
#include "engine/assets/component_registry.h"
#include "engine/core/time.h"
#include "game/units/unit_player.h"

namespace game {

static const engine::register_component<unit_player> player_registration{"unit_player"};

// The hero's frame step: regeneration first, then the controls.
void unit_player::update() { recover_durability(time().delta_time); }

void unit_player::attack_dodge() {}
void unit_player::dffanse_end() {}

}  // namespace game
