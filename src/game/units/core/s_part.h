#pragma once
// One worn part of a unit, and what a dressing through the bone mapper made.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class cloth_collider;
}

namespace game {

// What one unit_dress::Equip made, so Remove can undo it. Handles are weak: a piece or bone
// destroyed by something else reads as gone.
struct unit_dress_info {
    engine::weak<engine::object> equipObject;
    std::vector<engine::weak<engine::cloth_collider>> colliderList;
    std::vector<engine::weak<engine::object>> m_objects;  // extra bones moved into the skeleton
    int guid = 0;
    bool IsValid() const { return static_cast<bool>(equipObject); }
};

struct s_part {
    std::string type;  // the slot
    engine::weak<engine::object> obj;
    std::vector<engine::weak<engine::object>> bones;   // extra bones copied for this part
    int m_drape_cloth_id = 0;                          // the cloth avatar's handle; 0 for none
    std::optional<unit_dress_info> m_unit_dress_info;  // set for a piece dressed by the mapper

    void add_bones(engine::object& bone) { bones.emplace_back(&bone); }
};

}  // namespace game
