/*
 * Runs the victory screen from its music to the return home. Each time it is switched on, the
 * button is hidden, the animations restart and a timer brings the button back. Pressing it records
 * the win, goes home, hides the screen and saves, with the store writes held in one batch.
 */
#include "game/screens/popups/ui_win.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "engine/tween/tween_animation.h"
#include "game/ui/EaserFillamount.h"
#include "engine/ui/button.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_win> registration{"ui_win"};

namespace {
constexpr std::int32_t button_sound = 1;
}

void ui_win::start() {
    // The flag keeps a repeated start() from adding the action twice, which would record one win
    // twice.
    if (m_bound) return;
    m_bound = true;
    if (auto* b = child_widget<engine::button>(owner(), "button")) b->on_click().add(*this, [this] { go_on(); });
}

void ui_win::on_enable() {
    // The previous showing left the button on, so it has to be hidden again before the delay
    // starts.
    if (engine::object* b = owner().find("button")) b->set_active(false);
    if (sys* root = sys::instance()) root->play_mus("music/win", false);
    invoke("show_button", m_show_delay, [this] { show_button(); });
    for (engine::tween_animation* t : owner().get_components_in_children<engine::tween_animation>()) t->restart();
    for (EaserFillamount* fill : owner().get_components_in_children<EaserFillamount>()) fill->EaserRestart();
}

void ui_win::show_button() {
    if (engine::object* b = owner().find("button")) b->set_active(true);
}

void ui_win::go_on() {
    sys* root = sys::instance();
    player* p = root ? root->m_player.get() : nullptr;
    // Without a player there is no progress to record, and the screen stays as it is.
    if (!p) return;
    engine::kv_store& store = get_world().service<engine::kv_store>();
    engine::store_batch batch(store);
    // The kill of the chapter's target may have raised it already; a replay never does.
    if (p->m_main_chapter_id < p->m_play_chapter_id) p->m_main_chapter_id += 1;
    // The key uses the chapter number less one: a win in chapter 3 gives "win_main_chapter2".
    const std::string key = "win_main_chapter" + std::to_string(p->m_play_chapter_id - 1);
    // The stored key makes the event a one-time report per chapter; replaying a won chapter finds
    // the key and sends nothing.
    if (!store.has_key(key)) {
        store.set_string(key, "1");
        game_data::instance().custon_event(key, "", "");
    }
    root->go_home();
    owner().set_active(false);
    p->save();
    root->play_sound(button_sound);
}

// Switching the screen on is enough, since on_enable does all the setup.
void ui_manager::show_win() { switch_on("ui_win"); }

}  // namespace game
