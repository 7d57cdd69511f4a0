/*
 * Keeps a row of resource counters in step with the player's profile. start() stores the profile
 * handle and the recovery interval, wires the add buttons, draws once and then joins the bus,
 * after which each "updata_res" message runs show() again. Most slots are plain text, but food
 * goes through recover_food(), which starts or stops a repeating countdown according to whether
 * the amount is below its cap. The countdown only displays time and leaves the food amount alone.
 */
#include "game/screens/hud/ui_res_bar.h"

#include <algorithm>
#include <array>

#include "engine/core/object.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/button.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/date_time.h"
#include "game/data/enums.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/ui/tweens.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"
#include "game/units/core/unit_tips.h"

namespace game {

static const engine::register_component<ui_res_bar> registration{"ui_res_bar"};

namespace {

// Identifies the repeating call, so the start, the check and the cancel in recover_food() must all
// use the same name.
constexpr const char* countdown_name = "recover_food_countdown";
constexpr int add_sound = 64;

// The child of each resource slot; slot 0 has none.
constexpr std::array<const char*, 10> slot_children{nullptr, "gold",  "iron",  "diamond",  "food",
                                                    "exp",   "vip",   "skill", "essence", "starcoin"};

}  // namespace

// Integer division cuts off the remainder instead of rounding: 99999 stays "99999", 123456 becomes
// "123K", 99999999 becomes "99999K" and 100000000 becomes "100M". Negative amounts are printed in
// full.
std::string ui_res_bar::amount_text(std::int64_t v) {
    if (v > 99999999) return std::to_string(v / 1000000) + "M";
    if (v > 99999) return std::to_string(v / 1000) + "K";
    return std::to_string(v);
}

// The handle and the interval are set before show(), because that call may start the food
// countdown, which reads both.
void ui_res_bar::start() {
    if (const sys* root = sys::instance()) m_player = root->m_player;
    const auto& c = game_data::instance().m_const;
    const auto it = c.find("energy_rec");
    // The constant is in milliseconds: 300000 gives 300 seconds. If it is absent the interval is
    // 0.
    m_recover_time = it == c.end() ? 0.0f : it->second / 1000.0f;
    init_button();
    show();
    if (cmessage_center* bus = cmessage_center::instance()) bus->add_handle(this);
}

void ui_res_bar::on_destroy() {
    if (cmessage_center* bus = cmessage_center::instance()) bus->remove_handle(this);
}

void ui_res_bar::message(s_message& msg) {
    if (msg.m_type == "updata_res") show();
}

// Runs once from start(), so a counter that is inactive at that moment gets no click listener,
// even if it is switched on later.
void ui_res_bar::init_button() {
    for (const char* name : {"diamond", "food", "gold"}) {
        engine::object* counter = owner().child(name);
        engine::object* add = counter && counter->active_self() ? counter->child("add") : nullptr;
        auto* button = add ? add->get_component<engine::button>() : nullptr;
        if (!button) continue;
        const std::string which = name;
        button->on_click().add(*this, [which] {
            sys* root = sys::instance();
            ui_manager* screens = root ? root->m_ui_manager.get() : nullptr;
            if (!root || !screens) return;
            if (which == "diamond") {
                if (root->m_platform == e_platform::TapTap)
                    show_language_tip("100156");
                else
                    screens->show("ui_recharge");
            } else if (which == "food") {
                screens->show_buy_food();
            } else {
                screens->show_buy_gold();
            }
            root->play_sound(add_sound);
        });
    }
}

void ui_res_bar::show() {
    const player* p = m_player.get();
    if (!p) return;
    // The slot number indexes both the profile's amounts and slot_children, so the two orders must
    // agree. The loop ends at the shorter of them.
    for (std::size_t slot = 0; slot < p->m_res.size() && slot < slot_children.size(); ++slot) {
        const char* name = slot_children[slot];
        engine::object* counter = name ? owner().child(name) : nullptr;
        if (!counter || !counter->active_self()) continue;
        if (slot == static_cast<std::size_t>(e_res_slot::e_res_slot_food))
            recover_food();
        else
            set_child_text(*counter, "num", amount_text(p->m_res[slot]));
    }
}

// Called for every redraw, so it must be harmless to repeat in either state. Without a vip row the
// cap is 0, and any amount from 0 up counts as full.
void ui_res_bar::recover_food() {
    player* p = m_player.get();
    if (!p) return;
    const std::int32_t food = p->get_res(e_res_slot::e_res_slot_food);
    const s_t_vip* vip = p->get_t_vip();
    const std::int32_t cap = vip ? vip->m_stamina : 0;
    set_child_text(owner(), "food/num", std::to_string(food) + "/" + std::to_string(cap));
    engine::object* num = owner().find("food/num");
    engine::object* count_down = owner().find("food/count_down");
    if (food < cap) {
        for (engine::object* o : {num, count_down})
            if (o)
                for (engine::tween_animation* t : o->get_components<engine::tween_animation>()) t->play();
        // The check lets a running countdown keep its one-second rhythm when further redraws
        // arrive while food is still below the cap.
        if (!is_invoking(countdown_name)) invoke_repeating(countdown_name, 0.0f, 1.0f, [this] { recover_food_countdown(); });
    } else {
        for (engine::object* o : {num, count_down})
            if (o) rest_tweens(*o);
        cancel_invoke(countdown_name);
    }
}

// Works out the time left from the clock on each call instead of counting down a stored value, so
// a late tick causes no drift. With an interval of 300 seconds and 100 gone, 200 remain and the
// text reads 03:20.
void ui_res_bar::recover_food_countdown() {
    const player* p = m_player.get();
    const sys* root = sys::instance();
    if (!p || !root) return;
    const std::int64_t since = root->m_systime.m_seconds - p->m_food_start_recover_time.m_seconds;
    // Past the interval's end (the profile has not added the point yet) it reads 00:00.
    const std::int64_t left = std::max<std::int64_t>(static_cast<std::int64_t>(m_recover_time) - since, 0);
    set_child_text(owner(), "food/count_down", minutes_seconds_text(left % 3600));
}

}  // namespace game
