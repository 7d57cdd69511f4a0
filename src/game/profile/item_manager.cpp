#include "game/profile/item_manager.h"

#include "engine/assets/component_registry.h"
#include "game/profile/item.h"

namespace game {

static const engine::register_component<item_manager> registration{"item_manager"};

// The item factory fills this in; until then no piece comes back and the slot keeps its entry.
std::shared_ptr<item> item_manager::create_random_item(e_item_slot, std::int32_t) { return nullptr; }

}  // namespace game
