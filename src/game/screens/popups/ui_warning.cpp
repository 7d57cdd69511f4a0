/*
 * Shows one of two warnings for a fixed time and holds the game still meanwhile. Switching the
 * object on sets the pause and starts the timer, and switching it off, by the timer or by other
 * code, lifts the pause. The pause thus follows the object's active state, not the calls to Init
 * or close.
 */
#include "game/screens/popups/ui_warning.h"

#include "engine/core/object.h"
#include "engine/tween/tween_animation.h"
#include "game/core/sys.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<ui_warning> registration{"ui_warning"};

namespace {

void restart_tweens(engine::object* o) {
    if (!o) return;
    for (engine::tween_animation* t : o->get_components_in_children<engine::tween_animation>()) t->restart();
}

// The pause is a plain on or off with no count of holders, so the last call wins.
void hold_still(bool on) {
    sys* root = sys::instance();
    if (!root) return;
    root->m_game_pause = on;
    root->m_time_event_pause = on;
    if (ui_manager* ui = root->m_ui_manager.get()) ui->set_mask(on);
}

}  // namespace

void ui_warning::Init(std::int32_t type) {
    owner().set_active(true);
    engine::object* enemy = owner().find("enemy");
    engine::object* boss = owner().find("boss");
    if (enemy) enemy->set_active(type == 0);
    if (boss) boss->set_active(type != 0);
    // Only the half that was just switched on replays its animation.
    restart_tweens(type == 0 ? enemy : boss);
}

void ui_warning::on_enable() {
    hold_still(true);
    restart_tweens(owner().find("up"));
    restart_tweens(owner().find("down"));
    invoke("close", m_time, [this] { close(); });
}

// Whoever paused, the warning's end frees units, events and input.
void ui_warning::on_disable() {
    // If something else switched the warning off early, the old timer would otherwise cut the next
    // showing short.
    cancel_invoke("close");
    hold_still(false);
}

void ui_warning::close() { owner().set_active(false); }

void ui_manager::show_warning(std::int32_t type) {
    if (auto* warning = opener<ui_warning>("ui_others/ui_warning")) warning->Init(type);
}

}  // namespace game
