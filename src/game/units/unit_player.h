#pragma once
// The hero's controller.
#include <memory>

#include "game/units/unit_ai.h"
#include "game/survival/unit_survival_mode.h"

namespace game {

class unit_player : public unit_ai {
public:
    std::shared_ptr<unit_survival_mode> m_survival;  // set for a run outside the camp
    bool m_dffanse = false;        // defending
    float m_dffanse_time = 0.0f;   // game time the current defence began
    float m_dffanse_delay = 0.0f;  // seconds in which a new defence keeps that start

    void dffanse_end();
    // Weapon wear by a blocked strike.
    void cost_durability(float amount);

    // Restarts the delay before durability regenerates.
    void reset_recovery();
    void put_weapon();
    void hide_weapon();
    void out_weapon();
    void attack_dodge();
    void activate_interact_completed();
};

}  // namespace game
