#pragma once
// The map builder and map-script runner; inactive until the root's start-up activates it.
#include "engine/core/component.h"

namespace game {

class scene_manager : public engine::component {};

}  // namespace game
