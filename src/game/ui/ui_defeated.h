#pragma once
// The defeat screen: keeps why the map was lost for its revive offer, and shows itself.
#include "engine/core/component.h"
#include "game/data/enums.h"

namespace game {

class ui_defeated : public engine::component {
public:
    e_defeated_reason m_reason = e_defeated_reason::PlayerDied;

    void init(e_defeated_reason reason);
};

}  // namespace game
