/*
 * Binds the HUD's widgets to the hero and keeps them in step with the profile, the survival run
 * and the lamp. bind_hero does the set-up once, from start or from the first update that finds a
 * hero, and registers the clicks, the repeating calls, the message handler and the lamp callbacks.
 * After that, control comes in through those, and the small show and update methods each redraw
 * one part from the current state. Widgets are found by path under the HUD's object, and the
 * stored callbacks hold weak handles, so they do nothing once the HUD is gone.
 */
#include "game/screens/hud/main_gui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/assets/instantiate.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "game/combat/skill.h"
#include "game/combat/skill_manager.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/data/tables/units.h"
#include "game/profile/player.h"
#include "game/profile/unit_survival_mode.h"
#include "game/screens/hud/dash_prg.h"
#include "game/screens/hud/prg_cut.h"
#include "game/screens/hud/weapen_durability.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"
#include "game/units/core/i_trigger.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/core/unit_tips.h"
#include "game/units/hero/unit_interact.h"
#include "game/units/hero/unit_light.h"
#include "game/units/hero/unit_player.h"
#include "game/world/camera_control.h"
#include "game/world/camera_root.h"

namespace game {

static const engine::register_component<main_gui> registration{"main_gui"};

namespace {

constexpr std::int32_t go_home_skill = 50010600;
constexpr glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 green{0.0f, 1.0f, 0.0f, 1.0f};

ui_manager* screens_of_root() {
    const sys* root = sys::instance();
    return root ? root->m_ui_manager.get() : nullptr;
}

void open(const char* name) {
    if (ui_manager* s = screens_of_root()) s->show(name);
}

void sound(std::int32_t id) {
    if (sys* root = sys::instance()) root->play_sound(id);
}

// Any link from sys to the rig to its control may be empty, for instance early in loading; callers
// test the result for null.
camera_control* camera() {
    const sys* root = sys::instance();
    const camera_root* rig = root ? root->m_player_cam.get() : nullptr;
    return rig ? rig->m_control.get() : nullptr;
}

}  // namespace

player* main_gui::profile() const {
    const sys* root = sys::instance();
    return root ? root->m_player.get() : nullptr;
}

engine::object* main_gui::child(const char* path) const { return owner().find(path); }

// A path that finds nothing costs a log line and no more, so the layouts below can list widgets
// without testing each.
void main_gui::show(const char* path, bool shown) const {
    if (engine::object* o = child(path))
        o->set_active(shown);
    else
        engine::log::error(std::string("uiNameError main_gui/") + path);
}

void main_gui::set_text(const char* path, const std::string& words) const { set_child_text(owner(), path, words); }

// act is a plain function pointer, so a handler cannot capture anything and gets the HUD as its
// argument, looked up at the time of the click. Each call adds a listener, so binding one path
// twice would make one click act twice.
void main_gui::on_click(const char* path, void (*act)(main_gui&)) {
    engine::button* b = child_widget<engine::button>(owner(), path);
    if (!b) return;
    const engine::weak<main_gui> self(this);
    b->on_click().add(*this, [self, act] {
        if (main_gui* hud = self.get()) act(*hud);
    });
}

// ---- Set-up ----------------------------------------------------------------------------------

void main_gui::start() {
    bind_hero();
    if (!m_bound) engine::log::info("main_gui: no hero yet; the HUD binds it once there");
}

// Runs its steps only once a profile, its unit and the unit's player control all exist; until then
// it returns with nothing touched and can be called again. The order matters at both ends: m_unit
// and m_unit_player are set before the steps that read them, and the home or dungeon layout comes
// last, so it overrides what the earlier steps switched on or off.
void main_gui::bind_hero() {
    player* p = profile();
    unit_ex* u = p ? p->m_unit.get() : nullptr;
    unit_player* control = u ? u->m_unit_player.get() : nullptr;
    if (!control) return;
    // Set before the listeners are added, so update does not call this again and register
    // everything a second time.
    m_bound = true;
    // 1
    m_unit = u;
    m_unit_player = control;
    control->m_joy_move = m_joy_move;
    m_skills = child("fight/skills");
    if (engine::object* angle = child("fight/auto_angle")) m_auto_angle = angle->get_component<engine::button>();
    if (engine::object* time = child("countdown/time")) m_count_down_text = time->get_component<engine::text>();
    // 2
    show_at_home(true);
    // 3
    for (const char* bar : {"ui_player_hp/hp", "ui_player_hp/mp", "ui_player_hp/block"})
        if (prg_cut* b = child_widget<prg_cut>(owner(), bar)) b->Init(u);
    // 4
    bind_buttons();
    bind_controls();
    show("0/skill_book", true);
    show("0/skill_book/reward_tip", p->has_complete_skill_book());
    // 5
    hide_work();
    skill();
    // 6
    show("left_tap/ad", false);
    // 7
    if (unit_light* lamp = control->m_light.get()) bind_lamp(*lamp);
    show("lamp", false);
    show("0/task", false);
    show("0/stone", false);
    // 8
    show("0/mission/reward_tip", p->has_complete_mission());
    // 9
    const sys* root = sys::instance();
    if (root && root->m_platform == e_platform::TapTap) {
        show("0/first_charge", false);
    } else {
        const auto& first = game_data::instance().m_t_first_charge;
        // Offered only while not yet taken, when the table has a row, and from that row's chapter
        // on: a row of chapter 3 shows it at chapter 3 or later.
        show("0/first_charge", !p->m_first_charge_get && first && p->m_main_chapter_id >= first->m_chapter);
        on_click("0/first_charge", [](main_gui&) { open("ui_first_charge"); });
    }
    // 10
    const engine::weak<main_gui> self(this);
    // The interactable in reach is polled ten times a second rather than announced, so the button
    // may trail the hero by up to a tenth of a second.
    invoke_repeating("show_work", 0.0f, 0.1f, [self] {
        if (main_gui* hud = self.get()) hud->show_work();
    });
    // 11
    if (auto* bus = cmessage_center::instance()) bus->add_handle(this);
    // 12
    if (m_count_down_text) m_count_down_text->owner().parent()->set_active(false);
    // This one call a second is the clock of the count-down: count_down_time takes off one per
    // call and does not measure time itself.
    invoke_repeating("count_down_time", 0.0f, 1.0f, [self] {
        if (main_gui* hud = self.get()) hud->count_down_time();
    });
    // 13
    init_quick_bar();
    init_level();
    // The weak tip belongs to the profile, which is looked up at the click and not kept from
    // binding.
    on_click("left_tap/player/weak", [](main_gui& hud) {
        if (player* q = hud.profile()) q->show_weak_tip2();
    });
    update_exp();
    on_click("0/build", [](main_gui&) { open("ui_build_trap"); });
    update_playername();
    on_click("pause/icon", [](main_gui&) {
        // Inverts both, as pausing and resuming the map's clock and the game go together.
        if (sys* r = sys::instance()) {
            r->m_game_pause = !r->m_game_pause;
            r->m_time_event_pause = !r->m_time_event_pause;
        }
    });
    // 14
    click("notice");
    // 15: switched off from the start, the gauge never starts before its first break, so the
    // HUD has it hear the break.
    show("weapen_durability", false);
    if (auto* bus = cmessage_center::instance())
        if (auto* gauge = child_widget<weapen_durability>(owner(), "weapen_durability")) bus->add_handle(gauge);
    // The map's "go_home" or "enter_dungeon" came before the hero, so before the HUD listened.
    p->m_at_home ? go_home() : enter_dungeon();
}

void main_gui::bind_buttons() {
    on_click("0/bag", [](main_gui&) { open("ui_player_bag"); });
    on_click("0/stone", [](main_gui&) { open("ui_stone_ex"); });
    on_click("0/go_home", [](main_gui& hud) {
        ui_manager* s = screens_of_root();
        if (!s) return;
        // The confirm window can stay open longer than the HUD lives, so the answer goes through a
        // weak handle. Going home is then run as a skill on the hero, not done here directly.
        const engine::weak<main_gui> self(&hud);
        s->show_confirm_normal(game_data::instance().get_t_language("t_localization_184"), [self] {
            if (main_gui* h = self.get()) h->run_skill_on_hero(go_home_skill);
        });
    });
    on_click("0/skill_book", [](main_gui&) { open("ui_skill_book"); });
    on_click("debuff_panel/frame", [](main_gui& hud) { hud.show("debuff_panel", false); });
    if (engine::button* debuff = m_debuff.get()) {
        const engine::weak<main_gui> self(this);
        debuff->on_click().add(*this, [self] {
            if (main_gui* hud = self.get()) hud->show_debuff();
        });
    }
    on_click("fight/auto_angle", [](main_gui&) {
        if (camera_control* c = camera()) c->auto_angle();
    });
    on_click("lamp/root/lamp", [](main_gui&) { open("ui_light_gui"); });
    on_click("lamp_button/on", [](main_gui& hud) {
        // The "on" button is the one shown while the lamp burns, so pressing it switches the lamp
        // off; the "off" button does the reverse.
        hud.switch_lamp(false);
        sound(85);
    });
    on_click("lamp_button/off", [](main_gui& hud) {
        hud.switch_lamp(true);
        sound(86);
    });
    on_click("0/task", [](main_gui&) {
        if (ui_manager* s = screens_of_root()) s->show_task(true);
    });
    on_click("0/mission", [](main_gui&) { open("ui_mission"); });
    on_click("setup", [](main_gui& hud) { hud.click("setup"); });
    on_click("build/root/close", [](main_gui&) { sound(22); });
    on_click("build/root/build", [](main_gui& hud) {
        hud.on_build();
        sound(23);
    });
}

// The fight controls: held controls are event triggers (down and up), the rest buttons.
void main_gui::bind_controls() {
    // Copied into every callback below; down and up are copied too, since the references taken by
    // held are good only during this call.
    const engine::weak<main_gui> self(this);
    const auto held = [&](const char* path, void (main_gui::*down)(), void (main_gui::*up)()) {
        engine::object* o = child(path);
        if (!o) {
            engine::log::error(std::string("uiNameError main_gui/") + path);
            return;
        }
        auto* trigger = o->get_component<engine::event_trigger>();
        // An object without a trigger gets one here, and an existing trigger keeps its entries and
        // gains two more.
        if (!trigger) trigger = &o->add_component<engine::event_trigger>();
        trigger->add_entry(engine::event_trigger_type::pointer_down).callback.add(*this, [self, down](const auto&) {
            if (main_gui* hud = self.get()) (hud->*down)();
        });
        trigger->add_entry(engine::event_trigger_type::pointer_up).callback.add(*this, [self, up](const auto&) {
            if (main_gui* hud = self.get()) (hud->*up)();
        });
    };
    held("fight/attack", &main_gui::attack_down, &main_gui::attack_up);
    held("fight/block", &main_gui::block_on, &main_gui::block_off);
    on_click("fight/dash", [](main_gui& hud) { hud.dodge(); });
    on_click("fight/pick", [](main_gui& hud) { hud.pick_drop(); });
    if (engine::object* second = m_second_button.get())
        if (auto* b = second->get_component<engine::button>())
            b->on_click().add(*this, [self] {
                if (main_gui* hud = self.get()) hud->pick();
            });
}

void main_gui::on_enable() { refresh_markers(); }

void main_gui::refresh_markers() {
    // Needs the binding as well as the profile: on_enable can run before the hero is there, and
    // this call then does nothing.
    const player* p = profile();
    if (!p || !m_bound) return;
    show("0/bag/reward_tip", p->can_open_gift());
    show("0/skill_book/reward_tip", p->has_complete_skill_book());
}

void main_gui::on_destroy() {
    if (auto* bus = cmessage_center::instance()) bus->remove_handle(this);
}

void main_gui::update() {
    if (!m_bound) {
        bind_hero();
        if (!m_bound) return;
        // The call made by on_enable returned early while nothing was bound, so the markers are
        // brought up to date now.
        refresh_markers();
    }
    // The auto-angle highlight follows the camera's target, switched only on a change.
    engine::button* angle = m_auto_angle.get();
    // The highlight is the button's first child, so a button without children has nothing to
    // switch.
    if (!angle || angle->owner().children().empty()) return;
    const camera_control* c = camera();
    const bool target = c && c->m_target;
    if (target == m_target_shown) return;
    m_target_shown = target;
    angle->owner().children().front()->set_active(target);
}

// ---- Buttons by value and the fight controls --------------------------------------------------

void main_gui::click(const std::string& value) {
    // May be null, so the branches that use it test it; the sound is played either way. An unknown
    // value does nothing.
    ui_manager* s = screens_of_root();
    if (value == "setup") {
        if (const sys* root = sys::instance())
            if (engine::object* setup = root->owner().find("ui_root/ui_setup_gui")) setup->set_active(true);
        sound(29);
    } else if (value == "notice") {
        if (s) s->show_notice();
        sound(1);
    } else if (value == "ui_ad") {
        if (s) s->show("ui_ad");
        sound(1);
    } else if (value == "camera_control_start") {
        post_message("camera_control_start");
    }
}

// Each control says what the player did, so a scripted run can be read from its log.
void main_gui::attack_down() { control("attack down", &unit_player::attack_down); }
void main_gui::attack_up() { control("attack up", &unit_player::attack_up); }
void main_gui::block_on() { control("block on", &unit_player::dffanse_start); }
void main_gui::block_off() { control("block off", &unit_player::dffanse_end); }
// The dash button is the dodge gauge's: the gauge asks the hero to dodge.
void main_gui::dodge() {
    dash_prg* gauge = child_widget<dash_prg>(owner(), "dash_prg");
    // Both are needed before the request is logged, so the log does not report a dodge that had no
    // hero or no gauge to go to.
    if (!hero() || !gauge) return;
    engine::log::info("hud: dodge");
    gauge->dash();
}
void main_gui::pick() { control("second button", &unit_player::second); }
void main_gui::pick_drop() { control("pick", &unit_player::pick_drop); }

// The shared path of the fight controls: without a hero the press is dropped and not logged, so a
// logged line means that the hero's method was called.
void main_gui::control(const char* what, void (unit_player::*act)()) {
    unit_player* h = hero();
    if (!h) return;
    engine::log::info(std::string("hud: ") + what);
    (h->*act)();
}

void main_gui::on_bag_btn() {
    if (const sys* root = sys::instance())
        if (engine::object* bag = root->owner().find("ui_root/ui_player_bag")) bag->set_active(true);
    owner().set_active(false);
}

void main_gui::on_lamp_btn() { engine::log::info("on_lamp_btn !"); }

void main_gui::on_build() { open("ui_build_gui"); }

void main_gui::run_skill_on_hero(std::int32_t skill_id) {
    unit_ex* u = m_unit.get();
    // The skill is made new at level 0 for this one use, not taken from the hero's own list. The
    // error below covers a missing skill, a skill without a row and a hero that is gone.
    const std::shared_ptr<game::skill> s = skill_manager::create_skill(skill_id, 0);
    const s_t_skill* row = s ? s->m_t_skill() : nullptr;
    if (!u || !row) {
        engine::log::error("main_gui: no skill " + std::to_string(skill_id) + " at level 0");
        return;
    }
    // The hero is set as the releaser before the skill is handed to its action, as the new skill
    // was not made for any unit.
    s->m_release = u;
    u->action(row->m_action, s, 1.0f, true);
}

// ---- Layouts -----------------------------------------------------------------------------------

void main_gui::show_at_home(bool athome) {
    // The base layout for both places; enter_dungeon and go_home call it first and then set what
    // differs. The way home is offered only away from home and during a task, and the skill book
    // is hidden for a survival run, which uses no skill books. The pause, combo and ad widgets are
    // switched off in either case.
    const player* p = profile();
    const unit_player* h = hero();
    show("0/mission", athome);
    show("0/skill_book", !(h && h->m_survival));
    show("0/go_home", !athome && p && p->in_task());
    show("0/build", !athome);
    show("left_tap/player", athome);
    show("ui_player_hp", !athome);
    show("pause", false);
    show("combo", false);
    show("left_tap/ad", false);
}

void main_gui::enter_dungeon() {
    show_at_home(false);
    const player* p = profile();
    // Only a task still open is shown; no profile, no task or a completed one hides the button.
    show("0/task", p && p->m_task && !p->m_task->m_complete);
    show_task(false);
    show("0/first_charge", false);
    // The controllers are the widgets used only away from home: switched on here, off again in
    // go_home. Handles whose object is gone are passed over.
    for (const auto& c : m_controllers)
        if (engine::object* o = c.get()) o->set_active(true);
    show("select_card", false);
}

void main_gui::go_home() {
    if (ui_manager* s = screens_of_root()) s->show_main_gui();
    show_at_home(true);
    show("0/task", false);
    const player* p = profile();
    // Read again on each return, since a mission may have been completed while away.
    if (p) show("0/mission/reward_tip", p->has_complete_mission());
    const sys* root = sys::instance();
    const auto& first = game_data::instance().m_t_first_charge;
    // enter_dungeon hides the offer, so it is switched on again here when its conditions still
    // hold. When they do not, the widget is left as it is.
    if (p && root && root->m_platform == e_platform::Google && !p->m_first_charge_get && first &&
        p->m_main_chapter_id >= first->m_chapter)
        show("0/first_charge", true);
    show("mapname", false);
    show("collect", false);
    for (const auto& c : m_controllers)
        if (engine::object* o = c.get()) o->set_active(false);
    show("beans", false);
    show("select_card", false);
}

void main_gui::show_task(bool complete) { show("0/task/finished", complete); }

void main_gui::starup_trigger(e_trigger_type type) {
    unit_player* h = hero();
    // Other trigger types pass through without a change. For beans, both the widget's visibility
    // and its number are read from the hero again, so a message that comes twice does no harm.
    if (type != e_trigger_type::Bean || !h) return;
    show("beans", h->has_bean());
    set_text("beans/num", std::to_string(h->count_beans(false)));
}

void main_gui::end_loading() {
    // All four can be called without asking which mode runs: update_exp leaves a survival run
    // alone, update_buffers and update_coins act only in one, and init_level has a branch for
    // each.
    update_exp();
    init_level();
    update_buffers();
    update_coins();
}

// ---- Player and survival displays --------------------------------------------------------------

void main_gui::init_level() {
    const unit_player* h = hero();
    if (!h) return;
    // A survival run has its own level, so the profile's level text is left alone and the card
    // button appears from run level 2, once a level has been gained.
    if (h->m_survival) {
        show("select_card", h->m_survival->m_level > 1);
        return;
    }
    const unit_ex* u = m_unit.get();
    const std::int32_t level = u && u->m_data ? u->m_data->m_level : 1;
    set_text("left_tap/player/level/Text", game_data::instance().get_t_language("t_localization_357", level));
}

void main_gui::update_exp() {
    const unit_player* h = hero();
    const unit_ex* u = m_unit.get();
    const player* p = profile();
    if (!h || h->m_survival || !u || !u->m_data || !p) return;
    // The row of the next level holds what is needed to reach it: at level 4 the row of level 5 is
    // read, and 50 gathered of 200 shows "50/200" with a quarter of the bar. No such row means the
    // highest level, shown as "MAX" with a full bar.
    const s_t_exp* next = game_data::instance().get_t_exp(u->m_data->m_level + 1);
    const std::int32_t exp = p->get_res(e_res_slot::e_res_slot_exp);
    engine::image* slide = child_widget<engine::image>(owner(), "left_tap/player/exp/slide");
    if (!next) {
        set_text("left_tap/player/exp/text", "MAX");
        if (slide) slide->set_fill_amount(1.0f);
        return;
    }
    set_text("left_tap/player/exp/text", std::to_string(exp) + "/" + std::to_string(next->m_exp));
    // A row asking no experience counts as full rather than dividing by zero.
    const float fill = next->m_exp > 0 ? static_cast<float>(exp) / static_cast<float>(next->m_exp) : 1.0f;
    if (slide) slide->set_fill_amount(fill);
}

void main_gui::update_playername() {
    if (const player* p = profile()) set_text("left_tap/player/name", p->m_playername);
}

void main_gui::update_coins() {
    const unit_player* h = hero();
    if (h && h->m_survival) set_text("coin/num", std::to_string(h->m_survival->m_coins()));
}

void main_gui::update_buffers() {
    engine::object* root = child("ui_player_hp/buffer_root");
    if (!root) return;
    // Done before the checks below, so that icons of an earlier run do not stay when the HUD
    // returns home or the run ends, and a second call does not double them.
    sys::remove_child(root);
    const player* p = profile();
    const unit_player* h = hero();
    if (!p || p->m_at_home || !h || !h->m_survival) return;
    const engine::object* sub = child("ui_player_hp/buffer_sub");
    if (!sub) return;
    constexpr std::int32_t skipped_card = 4000100;
    constexpr std::int32_t buff_card = 2;
    for (const auto& [card, level] : h->m_survival->m_card) {
        // Only cards of the one type get an icon, and one card id is left out by number. The icon
        // is chosen by the card's count, so picking a card again changes its picture and does not
        // add a second.
        if (!card || card->m_id == skipped_card || card->m_type != buff_card) continue;
        engine::object& icon = engine::instantiate(*sub, root);
        if (auto* picture = icon.get_component<engine::raw_image>()) picture->set_texture_asset(card->get_icon_path(level));
        icon.get_transform().set_local_position(glm::vec3(0.0f));
        icon.get_transform().set_local_scale(glm::vec3(0.7f));
        // Switched on last, after picture, place and scale are set, whatever state the template
        // itself is in.
        icon.set_active(true);
    }
}

// ---- Count-down ----------------------------------------------------------------------------

void main_gui::set_count_down_time(const std::string& show_text, std::int32_t time) {
    // Shows the start value at once instead of waiting for the next tick, and can be called during
    // a running count-down, which then goes on from the new time.
    set_text("countdown/text", show_text);
    m_count_down_time = time;
    if (engine::text* t = m_count_down_text.get()) {
        t->set_text(sys::get_time_text(time));
        t->owner().parent()->set_active(true);
    }
}

void main_gui::count_down_time() {
    const sys* root = sys::instance();
    // A paused map clock holds the count-down where it stands, and also delays its hiding.
    if (root && root->m_time_event_pause) return;
    engine::text* t = m_count_down_text.get();
    if (!t) return;
    // Zero is still shown and the hiding takes one tick more. Set to 2, the ticks show 2, 1 and 0,
    // and the fourth, finding -1, hides the panel.
    if (m_count_down_time < 0) {
        t->owner().parent()->set_active(false);
        return;
    }
    t->set_text(sys::get_time_text(m_count_down_time));
    --m_count_down_time;
}

// ---- Interaction button ----------------------------------------------------------------------

void main_gui::show_work() {
    unit_player* h = hero();
    engine::object* button = m_second_button.get();
    const unit_interact* in_reach = h ? h->get_interact() : nullptr;
    // Covers no hero, nothing in reach and a missing button alike; hide_work tests the button
    // again for itself.
    if (!in_reach || !button) {
        hide_work();
        return;
    }
    // As this runs ten times a second, the icons are walked only when the button was hidden or the
    // hero came within reach of a thing with another pick name.
    if (!button->active_self() || m_second_button_icon != in_reach->m_pick) {
        second_button_icon(in_reach->m_pick);
        button->set_active(true);
    }
}

void main_gui::hide_work() {
    if (engine::object* button = m_second_button.get(); button && button->active_self()) button->set_active(false);
}

void main_gui::second_button_icon(const std::string& name) {
    m_second_button_icon = name;
    // The icons are children named after the pick; the one with the same name is shown and the
    // others are hidden. A name that matches none leaves the button without an icon.
    if (engine::object* button = m_second_button.get())
        for (const auto& icon : button->children()) icon->set_active(icon->name() == name);
}

// ---- Lamp ----------------------------------------------------------------------------------

void main_gui::bind_lamp(unit_light& lamp) {
    // Kept before the callbacks are added, since they read the lamp through m_lamp and not through
    // a captured reference. The callbacks stay in the lamp's lists, so each first tests whether
    // the HUD still exists.
    m_lamp = &lamp;
    const engine::weak<main_gui> self(this);
    lamp.m_action_update.push_back([self] {
        main_gui* hud = self.get();
        const unit_light* l = hud ? hud->m_lamp.get() : nullptr;
        if (l) hud->set_text("lamp/time_text", l->m_time_text());
    });
    lamp.m_action_change.push_back([self] {
        if (main_gui* hud = self.get()) hud->lamp_changed();
    });
    lamp.m_off_action.push_back([self] {
        main_gui* hud = self.get();
        if (!hud) return;
        hud->show("lamp", false);
        if (ui_manager* s = screens_of_root())
            if (engine::object* mask = s->m_light_mask.get()) mask->set_active(false);
        if (unit_player* h = hud->hero()) h->set_sneak(false);
        // Ends a running count-down gently: the next unpaused tick shows zero and the one after
        // hides the panel.
        hud->m_count_down_time = 0;
    });
    lamp.m_on_action.push_back([self] {
        main_gui* hud = self.get();
        const unit_light* l = hud ? hud->m_lamp.get() : nullptr;
        if (!l) return;
        if (ui_manager* s = screens_of_root())
            if (engine::object* mask = s->m_light_mask.get()) mask->set_active(true);
        // A lamp that is on may still be paused, so the button shown follows the pause: "on" while
        // it burns, "off" while it is paused.
        hud->show("lamp_button/on", !l->m_pause);
        hud->show("lamp_button/off", l->m_pause);
    });
}

void main_gui::lamp_changed() {
    const unit_light* lamp = m_lamp.get();
    const s_t_light* row = lamp ? lamp->get_t_Light() : nullptr;
    if (!row) {
        if (lamp) engine::log::error("main_gui: no lamp row for level " + std::to_string(lamp->m_brightness));
        return;
    }
    // The scale is ten times the row's brightness but at least 1: 0.5 gives 5, while 0.05 would
    // give 0.5 and is raised to 1. The mask and the glow get the same scale, so they keep
    // matching.
    const float s = std::max(10.0f * row->m_brightness, 1.0f);
    if (ui_manager* screens = screens_of_root())
        if (engine::object* mask = screens->m_light_mask.get()) mask->get_transform().set_local_scale(glm::vec3(s));
    if (engine::object* glow = m_light.get()) {
        if (engine::object* image = glow->find("image"))
            if (auto* i = image->get_component<engine::image>()) i->set_color({1.0f, 1.0f, 1.0f, row->m_brightness});
        if (engine::object* light = glow->find("light")) light->get_transform().set_local_scale(glm::vec3(s));
    }
    show("debuff_panel", false);
    const engine::object* on = child("lamp_button/on");
    // A lamp without any real brightness left is switched off from here, but only while its "on"
    // button shows; otherwise each further change would start the switch again.
    if (lamp->m_real_brightness() <= 0 && on && on->active_self()) switch_lamp(false);
}

// Switches the lamp after the holder's tween has played. finish does the whole change of state, so
// the buttons, the lamp and the hero's sneaking change together, either at the end of the tween or
// at once when there is none.
void main_gui::switch_lamp(bool switchon) {
    unit_light* lamp = m_lamp.get();
    if (!lamp) return;
    // Only switching on is refused without brightness; switching off must work then, as
    // lamp_changed relies on it.
    if (switchon && lamp->m_real_brightness() <= 0) {
        show_language_tip("100183");
        return;
    }
    engine::button* on = child_widget<engine::button>(owner(), "lamp_button/on");
    engine::button* off = child_widget<engine::button>(owner(), "lamp_button/off");
    const engine::weak<main_gui> self(this);
    const auto finish = [self, switchon] {
        main_gui* hud = self.get();
        if (!hud) return;
        hud->show("lamp_button/on", switchon);
        hud->show("lamp_button/off", !switchon);
        if (unit_light* l = hud->m_lamp.get()) l->switch_lamp(switchon);
        // The hero sneaks while the lamp is switched off. This comes after the lamp's own switch,
        // so if that runs the off callback, which ends sneaking, the value set here is the one
        // that stays.
        if (unit_player* h = hud->hero()) h->set_sneak(!switchon);
        // The buttons are looked up again by path, since the ones found before the tween may be
        // gone when it ends.
        for (const char* path : {"lamp_button/on", "lamp_button/off"})
            if (engine::object* b = hud->child(path))
                if (auto* button = b->get_component<engine::button>()) button->set_interactable(true);
    };
    engine::object* holder = child("lamp_button");
    auto* tween = holder ? holder->get_component<engine::tween_animation>() : nullptr;
    if (!tween) {
        engine::log::error("main_gui: no tween on lamp_button; the lamp switches at once");
        finish();
        return;
    }
    // Both buttons wait for the tween, so a second switch cannot begin meanwhile.
    if (on) on->set_interactable(false);
    if (off) off->set_interactable(false);
    const engine::weak<engine::tween_animation> played(tween);
    // The listener serves one switch: it is cleared after finish, or the next switch would also
    // run this finish with its old direction.
    tween->on_complete().add(*this, [finish, played] {
        finish();
        if (engine::tween_animation* t = played.get()) t->on_complete().clear();
    });
    tween->restart();
}

void main_gui::show_debuff() {
    show("debuff_panel", true);
    const unit_light* lamp = m_lamp.get();
    const auto& rows = game_data::instance().m_light;
    // The lamp's level is used directly as an index, so it has to lie from 0 to one below the
    // number of rows. The panel is already open at this point and keeps its earlier lines when the
    // level is out of range.
    if (!lamp || lamp->m_brightness < 0 || static_cast<std::size_t>(lamp->m_brightness) >= rows.size()) {
        engine::log::error("main_gui: no lamp row for the lamp's level");
        return;
    }
    const s_t_light& row = rows[static_cast<std::size_t>(lamp->m_brightness)];
    const auto& shows = game_data::instance().m_attr_shows;
    // Attributes and values are two lists paired by index; the loop ends with the shorter, so an
    // attribute without a value is not shown.
    for (std::size_t i = 0; i < row.m_atts.size() && i < row.m_values.size(); ++i) {
        const std::string path = "debuff_panel/att/" + std::to_string(i);
        engine::object* line = child(path.c_str());
        if (!line) {
            engine::log::error("main_gui: no " + path + " for the lamp's attribute " + std::to_string(i) + "; skipped");
            continue;
        }
        const float value = row.m_values[i];
        if (auto* t = line->get_component<engine::text>()) {
            // The value is a factor shown as a rounded percentage: 0.8 gives "80%". The colour
            // goes by the exact value, so only 1 is green; 0.996 reads "100%" but is red.
            t->set_text(std::to_string(static_cast<long>(std::lround(value * 100.0f))) + "%");
            t->set_color(value == 1.0f ? green : red);
        }
        // Attribute numbers count from 1 and the display rows from 0, so attribute 3 takes row 2.
        // A 0 becomes -1 and is caught by the range test, which logs it and leaves the line's name
        // unchanged.
        const std::int32_t at = row.m_atts[i] - 1;
        if (at >= 0 && static_cast<std::size_t>(at) < shows.size())
            set_child_text(*line, "attr", shows[static_cast<std::size_t>(at)].m_text);
        else
            engine::log::error("main_gui: no attribute display row " + std::to_string(row.m_atts[i]));
    }
}

}  // namespace game
