/*
 * Only registers the tile marker under its component name.
 */
#include "game/world/unit_tile.h"

namespace game {

static const engine::register_component<unit_tile> registration{"unit_tile"};

}  // namespace game
