#pragma once
// A skeleton that cloth pieces are hung on: attach copies a piece under the avatar's object, shown,
// draws its skinned meshes and moves its cloth on the avatar's bones of the same names; the handle it gives
// back detaches the piece again.
#include <unordered_map>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class object;

class cloth_avatar : public component {
public:
    // A handle above 0 for the attached copy of `piece`; 0 (logged) without a piece.
    int attach(const object* piece);
    // Destroys the piece of that handle; false for a handle that names none.
    bool detach(int handle);
    // The attached copy of a handle; null once detached or destroyed.
    object* piece(int handle) const;

private:
    int m_next = 1;
    std::unordered_map<int, weak<object>> m_pieces;
};

}  // namespace engine
