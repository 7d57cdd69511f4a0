#include "game/profile/item_drop.h"

#include "engine/assets/component_registry.h"
#include "game/core/sys.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"

namespace game {

static const engine::register_component<item_drop> registration{"item_drop"};

void item_drop::on_destroy() {
    sys* root = sys::instance();
    if (item_manager* items = root ? root->m_item_manager.get() : nullptr) items->remove_drop(&owner());
}

}  // namespace game
