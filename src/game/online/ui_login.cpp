/*
 * Hooks the start button to enter_game(), which asks sys for permission and then moves the player
 * from the login screen into play.
 */
#include "game/online/ui_login.h"

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"

namespace game {

static const engine::register_component<ui_login> registration{"ui_login"};

namespace {
constexpr std::int32_t login_sound = 35;
}

void ui_login::enter_game() {
    sys* root = sys::instance();
    // A refusal returns before anything changes, so the screen stays active.
    if (!root || !root->may_enter_game()) return;
    engine::log::info("enter game");
    // Created first, because go_home() at the end takes this unit to the camp.
    root->create_unit(root->m_player_unit_id);
    owner().set_active(false);
    root->play_sound(login_sound);
    if (cmessage_center* bus = cmessage_center::instance()) bus->add_message("login_success");
    root->go_home();
}

void ui_login::start() {
    // Without the child object or its button component nothing is hooked up, and no error is
    // raised.
    if (engine::object* start_game = owner().find("start_game"))
        if (auto* b = start_game->get_component<engine::button>()) b->on_click().add(*this, [this] { enter_game(); });
}

}  // namespace game
