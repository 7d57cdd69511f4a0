#pragma once
// Marks a map object as a tile of the scenery; it carries nothing and does nothing.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class unit_tile : public engine::component {
public:
    static void describe(engine::fields<unit_tile>&) {}
};

}  // namespace game
