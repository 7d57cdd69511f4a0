#pragma once
// The thorns rune's component on its unit's object.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class gune;
class skill;
class unit_ex;

// Strikes every enemy within reach of the unit's surface, every interval.
class gune_jin_ji : public engine::component {
public:
    engine::weak<unit_ex> m_unit;
    std::shared_ptr<skill> m_skill;
    gune* m_gune = nullptr;

    // Starts the ticks while the rune is unlocked; on a locked rune it stops them.
    void init(unit_ex& unit);
    void release();
};

}  // namespace game
