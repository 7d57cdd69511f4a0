#pragma once
// An interactable of a scene unit (chest, lever, door, NPC spot): tells the hero when it walks in
// or out of its trigger, and runs its activation when the hero uses it.
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class unit_interact : public engine::component {
public:
    static void describe(engine::fields<unit_interact>& f) {
        f("m_player_action", &unit_interact::m_player_action)("m_pick", &unit_interact::m_pick);
    }

    std::string m_player_action;  // what the hero plays when activating it
    std::string m_pick;           // the icon of the HUD's second button
    bool m_used = false;          // a single-use interactable after its use

    // Checks its conditions, runs its events and drops, then its callbacks.
    void activate(bool show_tips);

    void on_trigger_enter(engine::component& other) override;
    void on_trigger_exit(engine::component& other) override;
    void on_disable() override;
};

}  // namespace game
