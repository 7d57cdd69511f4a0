#include "game/units/unit_die.h"

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace game {

static const engine::register_component<unit_die> registration{"unit_die"};

// The sinking comes with the unit's render parts; until then the corpse only says so.
void unit_die::start() { engine::log::info("unit_die " + owner().name()); }

}  // namespace game
