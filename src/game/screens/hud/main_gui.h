#pragma once
// The in-play HUD. When it first comes up it hands its movement joystick to the hero.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class joystick;
}

namespace game {

class main_gui : public engine::component {
public:
    static void describe(engine::fields<main_gui>& f) { f("m_joy_move", &main_gui::m_joy_move); }

    engine::weak<engine::joystick> m_joy_move;

    void start() override;
};

}  // namespace game
