/*
 * Collects an avatar's cloth colliders once, at start, and hands them to the cloth; without a
 * cloth or an avatar it logs an error and adds nothing.
 */
#include "game/ui/add_all_cloth_collide.h"

#include "engine/cloth/cloth.h"
#include "engine/cloth/cloth_collider.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace game {

static const engine::register_component<add_all_cloth_collide> registration{"add_all_cloth_collide"};

void add_all_cloth_collide::start() {
    engine::cloth* dressed = m_cloth.get();
    const engine::object* avatar = m_targetAvatar.get();
    if (!dressed || !avatar) {
        engine::log::error("add_all_cloth_collide on " + owner().name() + ": no cloth or no avatar");
        return;
    }
    // Colliders that appear under the avatar later are not picked up.
    for (engine::cloth_collider* c : avatar->get_components_in_children<engine::cloth_collider>()) dressed->add_collider(c);
}

}  // namespace game
