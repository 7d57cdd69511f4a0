#pragma once
// The in-play HUD. When it first comes up it hands its movement joystick to the hero, and its
// second button uses what the hero stands by (chest, door, stone).
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class button;
class joystick;
}

namespace game {

class main_gui : public engine::component {
public:
    static void describe(engine::fields<main_gui>& f) {
        f("m_joy_move", &main_gui::m_joy_move)("m_second", &main_gui::m_second);
    }

    engine::weak<engine::joystick> m_joy_move;
    engine::weak<engine::button> m_second;

    void start() override;
};

}  // namespace game
