#pragma once
// Feeds body colliders to cloth: `drape_addcollider` hands a cloth the unit's colliders of the
// body zones it names, `add_collider` hands the cloth on its own object a list of colliders.
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class cloth;
class cloth_collider;
}  // namespace engine

namespace game {

using cloth_collider_list = std::vector<engine::weak<engine::cloth_collider>>;

class drape_addcollider : public engine::component {
public:
    static void describe(engine::fields<drape_addcollider>& f);

    engine::weak<engine::cloth> m_base_cloth;
    bool m_heards_collide = false;
    bool m_upper_collide = false;
    bool m_lower_collide = false;
    bool m_body_collide = false;
    bool m_hip_collide = false;
    bool m_thigh_collide = false;
    bool m_calf_collide = false;

    void start() override;
    void add_collider(const cloth_collider_list& list);
};

class add_collider : public engine::component {
public:
    static void describe(engine::fields<add_collider>& f);

    cloth_collider_list m_lists;

    void start() override;
};

}  // namespace game
