#pragma once
// The defeat screen "ui_defeated": after a lost run it offers a paid revive on the spot (as many
// a run as the VIP level allows, and only when the hero itself died), a continue from the start
// of the current round, and the way home with weakness as the penalty.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "game/data/enums.h"

namespace game {

class ui_defeated : public engine::component {
public:
    static void describe(engine::fields<ui_defeated>& f) { f("m_show_delay", &ui_defeated::m_show_delay); }

    void start() override;
    void on_enable() override;

    // Opens the screen for a defeat; nothing at camp, nor for a second hero death while open.
    void Init(e_defeated_reason reason);
    // Leaves the map for the camp (also the home button).
    void go_home();
    void show_button();

    float m_show_delay = 1.0f;  // seconds before the buttons show
    e_defeated_reason m_reason = e_defeated_reason::PlayerDied;

private:
    void revive();
    void continue_game();
    bool m_bound = false;
};

}  // namespace game
