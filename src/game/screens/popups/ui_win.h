#pragma once
// The chapter-won screen "ui_win": its music once, then after a delay the button that records the
// win and takes the hero home.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class ui_win : public engine::component {
public:
    static void describe(engine::fields<ui_win>& f) { f("m_show_delay", &ui_win::m_show_delay); }

    void start() override;
    void on_enable() override;
    void show_button();

    float m_show_delay = 1.0f;  // seconds before the button shows

private:
    void go_on();
    bool m_bound = false;
};

}  // namespace game
