#pragma once
// The hero's controller.
#include <memory>

#include "game/units/unit_ai.h"
#include "game/survival/unit_survival_mode.h"

namespace game {

class unit_player : public unit_ai {
public:
    std::shared_ptr<unit_survival_mode> m_survival;  // set for a run outside the camp

    // Restarts the delay before durability regenerates.
    void reset_recovery();
    void put_weapon();
    void hide_weapon();
    void out_weapon();
    void attack_dodge();
    void activate_interact_completed();
};

}  // namespace game
