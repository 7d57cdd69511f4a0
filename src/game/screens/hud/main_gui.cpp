#include "game/screens/hud/main_gui.h"

#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "game/core/sys.h"
#include "game/profile/player.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"

namespace game {

static const engine::register_component<main_gui> registration{"main_gui"};

void main_gui::start() {
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    const unit_ex* hero = profile ? profile->m_unit.get() : nullptr;
    if (unit_player* control = hero ? hero->m_unit_player.get() : nullptr) control->m_joy_move = m_joy_move;
    if (engine::button* second = m_second.get())
        second->on_click().add(*this, [] {
            unit_player* control = unit_player::hero();
            if (!control) return;
            // The nearest interactable is the one used; the button's icon of it is the HUD's to show.
            control->get_interact();
            control->second();
        });
}

}  // namespace game
