#pragma once
// Copies of a unit's effect objects that live in the world on their own.
#include "engine/core/object.h"

namespace game {

// A copy made where the source is, then taken out of its parent, keeping its world placement.
engine::object& detached_copy(const engine::object& source);

}  // namespace game
