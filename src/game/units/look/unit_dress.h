#pragma once
// Dresses a unit with a piece modelled on its own copy of the skeleton: the piece goes under the
// unit's skeleton root, its skinned meshes are bound to the unit's bones by name, its extra bones
// (cloth chains) move onto the unit's matching parent bones under a name of their own, and its
// cloth runs on the unit's bones and body colliders. The info returned undoes it.
#include "engine/assets/component_registry.h"
#include "engine/cloth/cloth.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/units/core/s_part.h"

namespace game {

class unit_dress : public engine::component {
public:
    static void describe(engine::fields<unit_dress>& f);

    engine::weak<engine::object> m_targetAvatar;  // the skeleton root (template)
    engine::bone_map m_targetAvatarBoneMap;

    void awake() override { Init(); }
    // Maps every shown bone under the skeleton root by name; a repeated name keeps the first (logged).
    void Init();
    // Dresses with `piece`, a fresh instance of the piece's template made by the caller, which
    // becomes the worn object.
    unit_dress_info Equip(engine::object& piece);
    // Destroys the worn object and its moved bones and forgets their names; pieces and bones
    // already gone are skipped.
    void Remove(const unit_dress_info& einfo);
};

// A test bench for a piece: `up` wears a copy of `m_dress`, `down` takes it off.
class unit_dress_Test : public engine::component {
public:
    static void describe(engine::fields<unit_dress_Test>& f);

    engine::weak<engine::object> m_dress;
    engine::weak<unit_dress> m_unit_dress;
    std::optional<unit_dress_info> m_info;

    void up();
    void down();
};

}  // namespace game
