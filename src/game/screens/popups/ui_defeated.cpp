/*
 * Runs the defeat screen from its opening to the player's choice. `Init` notes the reason,
 * switches the screen on and decides whether a revive is offered; the button row itself appears
 * only after a delay. Each of the three choices closes the screen, but they treat the profile
 * differently: the revive saves its payment before the hero stands up, the continue costs nothing,
 * and going home records the penalty and saves it in one batch.
 */
#include "game/screens/popups/ui_defeated.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/button.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/data/tables/shop.h"
#include "game/profile/player.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/world/scene_manager.h"

namespace game {

static const engine::register_component<ui_defeated> registration{"ui_defeated"};

namespace {

constexpr std::int32_t button_sound = 2;
constexpr float resume_delay = 2.0f;

player* profile() {
    sys* root = sys::instance();
    return root ? root->m_player.get() : nullptr;
}

unit_ex* hero_unit() {
    player* p = profile();
    return p ? p->m_unit.get() : nullptr;
}

float constant(const char* name) {
    const auto& c = game_data::instance().m_const;
    const auto it = c.find(name);
    if (it != c.end()) return it->second;
    engine::log::error(std::string("no constant ") + name);
    return 0.0f;
}

}  // namespace

void ui_defeated::start() {
    // `Init` calls this too; a second pass would bind each button twice, and one press on revive
    // could then pay twice.
    if (m_bound) return;
    m_bound = true;
    const std::pair<const char*, void (ui_defeated::*)()> buttons[] = {
        {"button_root/revive", &ui_defeated::revive},
        {"button_root/continue", &ui_defeated::continue_game},
        {"button_root/home", &ui_defeated::go_home},
    };
    for (const auto& [path, step] : buttons)
        if (auto* b = child_widget<engine::button>(owner(), path))
            b->on_click().add(*this, [this, step = step] { (this->*step)(); });
}

void ui_defeated::on_enable() {
    // The previous showing left the row switched on, so it is hidden again before the delay
    // starts.
    if (engine::object* buttons = owner().find("button_root")) buttons->set_active(false);
    invoke("show_button", m_show_delay, [this] { show_button(); });
    for (engine::tween_animation* t : owner().get_components_in_children<engine::tween_animation>()) t->restart();
}

void ui_defeated::show_button() {
    if (engine::object* buttons = owner().find("button_root")) buttons->set_active(true);
}

void ui_defeated::Init(e_defeated_reason reason) {
    player* p = profile();
    sys* root = sys::instance();
    if (!p || !root || p->m_at_home) return;
    // A defeat for another reason still gets through while the screen is open. It overwrites the
    // reason and so takes the revive button away.
    if (reason == e_defeated_reason::PlayerDied && owner().active_self()) return;
    start();
    m_reason = reason;
    owner().set_active(true);
    root->stop_music();
    root->play_sound("music/defeat");
    const s_t_vip* vip = p->get_t_vip();
    // Without a VIP row the allowance counts as 0. With 3 revives allowed and 1 used, 2 are left;
    // zero or less hides the button.
    const std::int32_t left = (vip ? vip->m_reborn_num : 0) - p->m_reborn_count;
    set_child_text(owner(), "button_root/revive/tip", game_data::instance().get_t_language("t_localization_256", left));
    if (engine::object* revive_button = owner().find("button_root/revive"))
        revive_button->set_active(left > 0 && reason == e_defeated_reason::PlayerDied);
}

void ui_defeated::revive() {
    player* p = profile();
    sys* root = sys::instance();
    unit_ex* hero = hero_unit();
    if (!p || !root || !hero) return;
    root->play_sound(button_sound);
    // The row of the revive about to be bought: after one revive this is row 2, so each revive can
    // have its own price.
    const s_t_price* row = game_data::instance().get_t_price(p->m_reborn_count + 1);
    if (!row) {
        engine::log::error("revive: no price row");
        return;
    }
    // The payment commits at once, whole; the count rises only when the revive happens.
    engine::store_batch batch(get_world().service<engine::kv_store>());
    if (!p->sub_res(e_res_slot::e_res_slot_diamond, row->m_reborn_price)) {
        batch.abandon("revive not paid");
        root->show_tip(game_data::instance().get_t_language("100185"), "sound/ui/show_tip");
        return;
    }
    // Saved inside the batch, before the revive itself, so the payment is on record even if the
    // revive never takes place.
    p->save();
    const engine::weak<unit_ex> unit(hero);
    const engine::weak<player> self(p);
    const float share = constant("reborn_hp_mp");
    // Registered before the action below is started, so the healing is in place when its event
    // comes. The handles are weak because hero or player may be gone by then.
    hero->set_event_action("revive", [unit, self, share] {
        if (unit) unit->revive(share);
        if (self) ++self->m_reborn_count;
    });
    owner().set_active(false);
    hero->action("revive", nullptr, 1.0f, true);
    root->play_mus();
    // The pause is lifted only after `resume_delay`, and `sys` is looked up afresh since it may no
    // longer exist.
    if (cmessage_center* bus = cmessage_center::instance())
        bus->add_delay_action("game_play", resume_delay, [] {
            if (sys* r = sys::instance()) r->m_game_pause = false;
        });
}

// Unlike the paid revive, this one takes no diamonds, leaves `m_reborn_count` alone and passes a
// full share of 1.0 instead of the table's constant. Without a hero the round still continues.
void ui_defeated::continue_game() {
    sys* root = sys::instance();
    unit_ex* hero = hero_unit();
    owner().set_active(false);
    if (!root) return;
    root->clear_unit();
    if (hero) {
        engine::log::info("continue: the hero revives at the round's start");
        hero->revive(1.0f);
        if (unit_data* data = hero->m_data.get()) data->read_record();
        hero->action("continue_game", nullptr, 1.0f, true);
        if (engine::animator* anim = hero->m_animator.get()) anim->set_bool("die", false);
        hero->owner().set_active(false);
    }
    root->play_mus();
    root->m_game_pause = false;
    // A missing map manager is only logged; by then the screen is closed and the pause lifted.
    if (scene_manager* tiles = root->m_scene_tile.get())
        tiles->continue_game();
    else
        engine::log::error("continue_game: no map manager");
}

void ui_defeated::go_home() {
    player* p = profile();
    sys* root = sys::instance();
    if (!p || !root) return;
    // Opened before `go_home`, so that whatever it stores and the penalty below are committed
    // together when the method returns.
    engine::store_batch batch(get_world().service<engine::kv_store>());
    root->go_home();
    owner().set_active(false);
    p->m_die_times += 1;
    p->weak(0.0f);
    p->m_defeated = true;
    // Comes last so that the death count, the weakness and the defeated flag are all part of this
    // save.
    p->save();
}

void ui_manager::show_defeated(e_defeated_reason reason) {
    if (auto* defeat = opener<ui_defeated>("ui_defeated")) defeat->Init(reason);
}

}  // namespace game
