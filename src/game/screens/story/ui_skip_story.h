#pragma once
// The skip button of the story's screens: it counts down "jump_guide" seconds before it can be
// pressed, then skips the story (to its "skip" label, or out of it).
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class ui_skip_story : public engine::component {
public:
    static void describe(engine::fields<ui_skip_story>& f) { f("m_localization", &ui_skip_story::m_localization); }

    float m_time = 0.0f;         // seconds left before it can be pressed
    std::string m_localization;  // the countdown's language text, with one parameter

    void reset_time();
    void count_time();

    void start() override;
    void on_enable() override { reset_time(); }
    // Not while it goes: its countdown text may already be gone.
    void on_disable() override {
        if (!is_destroying()) reset_time();
    }
    void update() override;
};

// The countdown's parameter for `time` seconds left: the whole seconds while more than one is
// left, then the number made fully transparent, so the text keeps its layout.
std::string skip_countdown(float time);

}  // namespace game
