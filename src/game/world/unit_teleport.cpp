/*
 * Registers its point with the current map at start and adds the teleport to whatever the
 * interactable already does when used.
 */
#include "game/world/unit_teleport.h"

#include "engine/core/object.h"
#include "game/core/sys.h"
#include "game/units/hero/unit_interact.h"
#include "game/world/scene_manager.h"

namespace game {

static const engine::register_component<unit_teleport> registration{"unit_teleport"};

void unit_teleport::start() {
    sys* root = sys::instance();
    scene_manager* map = root ? root->m_scene_tile.get() : nullptr;
    if (!map) return;
    // Done before the interactable is looked for, so a point without one is still registered with
    // the map.
    map->add_teleport_point(*this);
    unit_interact* interact = owner().get_component<unit_interact>();
    if (!interact) return;
    const engine::weak<unit_teleport> self(this);
    const engine::weak<scene_manager> to(map);
    // The weak handles make a use do nothing more once the point or the map is gone.
    interact->Activate = [before = std::move(interact->Activate), self, to] {
        if (before) before();
        if (unit_teleport* t = self.get())
            if (scene_manager* m = to.get()) m->teleport(*t, t->m_point);
    };
}

}  // namespace game
