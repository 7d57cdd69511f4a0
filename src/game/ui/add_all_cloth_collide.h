#pragma once
// Gives a cloth the body of an avatar to collide with: when it starts, every active cloth
// collider under the avatar joins the cloth's colliders (each once).
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class cloth;
class object;
}  // namespace engine

namespace game {

class add_all_cloth_collide : public engine::component {
public:
    static void describe(engine::fields<add_all_cloth_collide>& f) {
        f("m_cloth", &add_all_cloth_collide::m_cloth)("m_targetAvatar", &add_all_cloth_collide::m_targetAvatar);
    }

    void start() override;

    engine::weak<engine::cloth> m_cloth;
    engine::weak<engine::object> m_targetAvatar;
};

}  // namespace game
