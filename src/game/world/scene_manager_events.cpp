// The interaction words: each reads its arguments as its entry declares them, so a handler
// takes them as checked. The interactable a word configures is the `unit_interact` on the
// calling object.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/profile/unit_survival_mode.h"
#include "game/ui/ui_manager.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_interact.h"
#include "game/units/hero/unit_player.h"
#include "game/world/scene_manager.h"
#include "game/world/scene_mark.h"
#include "game/world/unit_area.h"
#include "game/world/unit_story.h"
#include "game/world/unit_teleport.h"
#include "game/world/unit_tipeffect.h"

namespace game {

namespace {

// The item id that reset_map both counts for its confirm text and consumes on confirmation, so the
// number shown and the item spent stay the same.
constexpr std::int32_t abyss_ticket = 3001400;
// In go_home the first sound plays as the confirm dialog is requested and the second once the
// player accepts.
constexpr std::int32_t confirm_sound = 40, ok_sound = 2;
const char* const tip_sound = "sound/ui/show_tip";

// Logs with the value exactly as the map file wrote it and returns a constant false, so a handler
// can write `return fail(...)`. That false makes action_scene_event drop the rest of the walk.
bool fail(const scene_value& v, const std::string& why) {
    engine::log::error("interaction \"" + v.m_text + "\": " + why);
    return false;
}

std::string text_of(std::string_view id) { return game_data::instance().get_t_language(id); }

void tip(const std::string& id) {
    if (sys* root = sys::instance()) root->show_tip(text_of(id), tip_sound);
}

// Null without a root or a profile. The handlers treat that as nothing to do and return true, so
// the values after theirs still run.
player* profile() {
    sys* root = sys::instance();
    return root ? root->m_player.get() : nullptr;
}

// Looked up afresh at every call; null when the root, the profile or the hero unit is absent.
// Predicates stored on an interactable call this instead of holding a hero pointer that could
// outlive the unit.
unit_ex* hero_unit() {
    const player* p = profile();
    return p ? p->m_unit.get() : nullptr;
}

ui_manager* screens() {
    sys* root = sys::instance();
    return root ? root->m_ui_manager.get() : nullptr;
}

item_manager* items() {
    sys* root = sys::instance();
    return root ? root->m_item_manager.get() : nullptr;
}

void post(std::shared_ptr<s_message> msg) {
    // Without a message center the message is simply dropped.
    if (cmessage_center* bus = cmessage_center::instance()) bus->add_message(std::move(msg));
}

// A word that configures the calling object's interactable; it fails without one.
template <void (*Apply)(const scene_call&, unit_interact&, const scene_value&)>
bool on_interactable(const scene_call& c, const scene_value& v) {
    // The template parameter lets one wrapper serve every configuring word: it does the lookup and
    // the failure, and `Apply` receives a reference that is certain to exist.
    unit_interact* interact = c.obj ? c.obj->get_component<unit_interact>() : nullptr;
    if (!interact) return fail(v, "the object has no interactable");
    Apply(c, *interact, v);
    return true;
}

// A component a word adds once to the calling object, set up by `Init`.
template <class T, void (*Init)(T&, const scene_value&)>
bool add_once(const scene_call& c, const scene_value& v) {
    if (!c.obj) return fail(v, "no object");
    // Only a newly added component is set up. Running the word again on the same object, even with
    // other arguments, keeps the first set-up and still succeeds.
    if (!c.obj->get_component<T>()) Init(c.obj->add_component<T>(), v);
    return true;
}

// Every live unit of a table id.
template <class F>
void each_unit_of(std::int32_t id, F&& f) {
    sys* root = sys::instance();
    if (!root) return;
    // Walks a copy, because `f` may cause units to be added to or removed from the root's list.
    // The weak handles yield null for a unit destroyed meanwhile, and the test below skips it.
    const std::vector<engine::weak<unit_ex>> units = root->m_units;
    for (const auto& u : units)
        if (unit_ex* unit = u.get(); unit && unit->m_data && unit->m_data->m_id == id && !unit->is_die())
            f(*unit);
}

bool show_screen(const std::string& name) {
    // A missing screen manager is not a failure: the word succeeds and the walk goes on.
    if (ui_manager* ui = screens()) ui->show(name);
    return true;
}

// ---- The words ----------------------------------------------------------------------------

bool drop(const scene_call& c, const scene_value& v) {
    if (item_manager* m = items()) m->create_drop(c.pos, v.whole(0), v.number(1));
    return true;
}

void need_item(const scene_call&, unit_interact& i, const scene_value& v) {
    // Requirements are stored flat, two numbers per word, and accumulate: need_item|5|2 followed
    // by need_item|6|1 appends 5, 2, 6, 1. Readers must step through the list in twos.
    i.m_items.push_back(v.whole(0));
    i.m_items.push_back(v.whole(1));
}
void need_bean(const scene_call&, unit_interact& i, const scene_value&) { i.m_need_beans = true; }

bool time_event(const scene_call& c, const scene_value& v) {
    // An unknown script name does nothing and still counts as success, so it does not end the
    // walk.
    c.map.action_time_ecent(v.text(0));
    return true;
}
bool stop_time_event(const scene_call& c, const scene_value& v) {
    c.map.action_time_event_off(v.text(0));
    return true;
}

bool remove_gune(const scene_call&, const scene_value& v) {
    // The first argument selects units by table id, the second is what is removed. Dead units are
    // passed over, and finding no unit at all is still a success.
    each_unit_of(v.whole(0), [&](unit_ex& u) { u.m_data->remove_gune(v.whole(1)); });
    return true;
}
bool remove_buffer(const scene_call&, const scene_value& v) {
    each_unit_of(v.whole(0), [&](unit_ex& u) { u.m_data->remove_buffer(v.whole(1)); });
    return true;
}

bool show_ui(const scene_call&, const scene_value& v) { return show_screen(v.text(0)); }
bool show_ui_index(const scene_call&, const scene_value& v) {
    if (ui_manager* ui = screens()) ui->show(v.text(0), v.whole(1));
    return true;
}
// The name is a template argument so that one handler serves several words without operands. A
// string literal cannot be such an argument, which is why the names below are named arrays at
// namespace scope.
template <const char* Name>
bool open_named(const scene_call&, const scene_value&) {
    return show_screen(Name);
}
constexpr char ui_stone[] = "ui_stone", ui_blacksmith[] = "ui_blacksmith", ui_warehouse[] = "ui_warehouse",
               ui_hangup[] = "ui_hangup";

bool open_challenge(const scene_call&, const scene_value& v) {
    // The row is checked before the screen, so a wrong chapter id is logged even when no screen
    // manager exists.
    const s_t_chapter* chapter = game_data::instance().get_t_chapter(v.whole(0));
    if (!chapter) return fail(v, "no chapter row " + v.text(0));
    if (ui_manager* ui = screens()) ui->show_challenge(*chapter);
    return true;
}
bool open_map(const scene_call&, const scene_value&) {
    if (ui_manager* ui = screens()) ui->show_map(true);
    return true;
}

bool go_home(const scene_call& c, const scene_value&) {
    sys* root = sys::instance();
    ui_manager* ui = screens();
    if (!root || !ui) return true;
    root->play_sound(confirm_sound);
    // The callback runs after this handler has returned, when the call `c` refers to is gone and
    // the map component may be too. It therefore captures a weak handle by value and checks it
    // again.
    const engine::weak<scene_manager> map(&c.map);
    ui->show_confirm_normal(
        text_of("t_shop_tips_02"), text_of("t_back_desc_01"),
        [map] {
            scene_manager* m = map.get();
            if (!m) return;
            if (sys* r = sys::instance()) r->play_sound(ok_sound);
            m->go_home();
        },
        "", "");
    return true;
}

bool add_unit(const scene_call& c, const scene_value& v) {
    sys* root = sys::instance();
    // A missing root and an id that creates nothing both end up as null here and fail the word.
    unit_ex* unit = root ? root->create_unit(v.whole(0), nullptr) : nullptr;
    if (!unit) return fail(v, "no unit " + v.text(0));
    engine::object& body = unit->owner();
    body.set_parent(root->m_unit_root.get(), true);
    // Placed after the parenting, so the event's position is the last thing to decide where the
    // unit stands.
    body.get_transform().set_position(c.pos);
    unit->m_activate = true;
    unit->create_hp_prg();
    unit->m_camp = v.whole(1);
    unit->load_xml();
    return true;
}

bool show_tip(const scene_call&, const scene_value& v) {
    tip(v.text(0));
    return true;
}

bool add_item(const scene_call&, const scene_value& v) {
    item_manager* m = items();
    player* p = profile();
    if (!m || !p) return true;
    std::shared_ptr<item> made = m->create_item(v.whole(0), false);
    if (!made) return fail(v, "no item " + v.text(0));
    // The count is an optional operand; without it the item keeps the number create_item gave it.
    if (v.has(1)) made->m_num = v.whole(1);
    p->add_item(made, false, false);
    return true;
}

bool complete_chapter(const scene_call&, const scene_value&) {
    player* p = profile();
    // Moves progress on by one chapter at most, and never past the chapter being played. With main
    // 3 and play 5 it becomes 4 and the mission is reported with 3, the chapter just finished;
    // with both at 3 nothing happens.
    if (!p || p->m_main_chapter_id >= p->m_play_chapter_id) return true;
    const std::int32_t previous = p->m_main_chapter_id;
    ++p->m_main_chapter_id;
    p->complete_mission(e_mission_type::main_chapter, {previous});
    return true;
}

bool first_drop(const scene_call& c, const scene_value& v) {
    player* p = profile();
    item_manager* m = items();
    if (!p || !m) return true;
    const std::int32_t key = v.whole(0);
    auto& record = p->m_first_drop_record;
    // The key makes the drop happen once per profile: a recorded key succeeds without dropping
    // anything.
    if (std::find(record.begin(), record.end(), key) != record.end()) return true;
    // After the key the arguments come in pairs of item id and count. first_drop|7|100|2|200|1 has
    // five arguments: i = 1 drops item 100 twice, i = 3 drops item 200 once, and i = 5 ends the
    // loop. Each piece is created as its own item, and one that cannot be created is skipped.
    for (std::size_t i = 1; i + 1 < v.m_args.size(); i += 2)
        for (std::int32_t n = 0; n < v.whole(i + 1); ++n)
            if (std::shared_ptr<item> made = m->create_item(v.whole(i), false))
                m->create_drop(c.pos, made, true);
    // Recorded after the loop whether or not each item could be created, so the word does not try
    // again next time.
    record.push_back(key);
    return true;
}

bool unlock(const scene_call&, const scene_value& v) {
    player* p = profile();
    if (!p) return true;
    const std::int32_t id = v.whole(0);
    auto& unlocked = p->m_first_unlock;
    if (std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end()) {
        // The id is recorded before its row is looked up. A missing row is logged and shows no
        // pop-up, but the unlock still counts and becomes the last one.
        unlocked.push_back(id);
        const s_t_first_unlock* row = game_data::instance().get_t_first_unlock(id);
        if (!row) engine::log::error("interaction \"" + v.m_text + "\": no first-unlock row " + v.text(0));
        if (sys* root = sys::instance(); root && row) root->show_get_tip(*row);
        p->m_last_unlock_id = id;
    }
    // Posted on every run with a profile, also when the id was unlocked before, so listeners must
    // accept repeats.
    post(std::make_shared<s_message>("first_unlock"));
    return true;
}

bool teleport(const scene_call& c, const scene_value& v) {
    const player* p = profile();
    // The first argument is only a key looked up among the names that clear_map stored. It does
    // not choose the destination: the map built below is the current one, with the second argument
    // as born point and the third as the hero's action.
    if (p && p->m_clear_maps.count(v.text(0))) {
        tip("100208");
        // Although this returns true, the word's entry interrupts, so the values after it do not
        // run in this case either.
        return true;
    }
    return c.map.rebuild_map(v.text(1), v.text(2));
}

void make_teleport(unit_teleport& t, const scene_value& v) { t.m_point = v.text(0); }

bool unlock_teleport(const scene_call& c, const scene_value&) {
    player* p = profile();
    // The map name is the key, so each map is unlocked once and the tip appears only that first
    // time. Before any map is built the name is empty and nothing is recorded.
    if (!p || c.map.m_map_name.empty() || p->m_teleport_points.count(c.map.m_map_name)) return true;
    tip("100203");
    p->m_teleport_points.insert(c.map.m_map_name);
    return true;
}

void already_if_unlocked(const scene_call& c, unit_interact& i, const scene_value&) {
    const player* p = profile();
    // Reads the same set that unlock_teleport fills, under the same key, so an unlock made earlier
    // in the same walk already counts here.
    if (p && !c.map.m_map_name.empty() && p->m_teleport_points.count(c.map.m_map_name)) i.already();
}

bool show_stela(const scene_call&, const scene_value& v) {
    // The whole number is taken directly as the numeric value of the enumerator, so map files
    // depend on the enum's numbering.
    if (ui_manager* ui = screens()) ui->show_stela(static_cast<e_trigger_type>(v.whole(0)), v.text(1));
    return true;
}
bool show_stela_normal(const scene_call&, const scene_value& v) {
    if (ui_manager* ui = screens()) ui->show_stela_normal(v.text(0));
    return true;
}

bool starup_trigger(const scene_call&, const scene_value& v) {
    // The hero's control is told directly and first; the message then goes out even when there is
    // no hero.
    if (unit_player* control = unit_player::hero())
        control->starup_trigger(static_cast<e_trigger_type>(v.whole(0)));
    auto msg = std::make_shared<s_message>("starup_trigger");
    msg->m_ints = {v.whole(0)};
    post(std::move(msg));
    return true;
}

bool reset_map(const scene_call& c, const scene_value&) {
    ui_manager* ui = screens();
    if (!ui) return true;
    // Weak for the same reason as in go_home: the answer comes after this call has ended.
    const engine::weak<scene_manager> map(&c.map);
    // The texts are passed as functions, so the ticket count is read when the dialog asks for it
    // and not when the word runs.
    ui->show_confirm_normal([] { return text_of("t_shop_tips_02"); },
                            [] {
                                const player* p = profile();
                                return game_data::instance().get_t_language(
                                    "t_localization_288", p ? p->get_item_num(abyss_ticket) : 0);
                            },
                            [map] {
                                scene_manager* m = map.get();
                                player* p = profile();
                                if (!m || !p) return;
                                // Paying comes first: when the ticket cannot be consumed, the
                                // player gets a tip and neither the saved state nor the map is
                                // touched.
                                if (!p->consume_item(abyss_ticket, 1)) {
                                    tip("100204");
                                    return;
                                }
                                // The saved state must be emptied before the rebuild; otherwise
                                // the new build would start with the interactables still recorded
                                // as used.
                                m->clear_mark();
                                if (m->rebuild_map("reset", "common_int"))
                                    p->complete_mission(e_mission_type::reset_map, {1});
                            },
                            "", "");
    return true;
}

void init_area(unit_area& a, const scene_value& v) { a.Init(v.text(0)); }

bool clear_map(const scene_call&, const scene_value& v) {
    // Stores the name that the teleport word checks; from then on a teleport naming it shows a tip
    // instead of rebuilding.
    if (player* p = profile()) p->m_clear_maps.insert(v.text(0));
    return true;
}

// The map tags go to whoever shows them (the mini map), at the interactable's unit.
bool set_tag(const scene_call& c, const scene_value& v) {
    unit_interact* interact = c.obj ? c.obj->get_component<unit_interact>() : nullptr;
    if (!interact) {
        engine::log::error("没有挂interact");
        return false;
    }
    // The object's own position is the fallback: an interactable without a unit is logged, but the
    // tag is still posted from here.
    glm::vec3 at = c.obj->get_transform().position();
    if (const unit_ex* unit = interact->m_unit.get())
        at = unit->position();
    else
        engine::log::error("设置回家标记没有填unit");
    // The three tag words share this handler. The message is named after the word itself, so
    // listeners tell them apart by name.
    auto msg = std::make_shared<s_message>(v.m_word);
    msg->m_floats = {at.x, at.y, at.z};
    post(std::move(msg));
    return true;
}

void init_story(unit_story& s, const scene_value& v) { s.Init(v.text(0), v.text(1), v.text(2)); }

void need_level(const scene_call&, unit_interact& i, const scene_value& v) {
    const std::int32_t level = v.whole(0);
    // The level is captured by value because the predicate stays on the interactable after this
    // call. need_level|10 refuses a hero of level 9 and accepts one of level 10; without a hero it
    // refuses. The predicate is a single slot, so a later need_level, need_coins or init_water on
    // the same interactable replaces this one.
    i.CanActivate = [level] {
        const unit_ex* hero = hero_unit();
        return hero && hero->m_data && hero->m_data->m_level >= level;
    };
}
void need_coins(const scene_call&, unit_interact& i, const scene_value& v) {
    const std::int32_t coins = v.whole(0);
    // Evaluated at each query, so it follows the survival mode's current value; outside survival
    // mode it is false.
    i.CanActivate = [coins] {
        const unit_player* control = unit_player::hero();
        return control && control->m_survival && control->m_survival->m_cost_coins >= coins;
    };
}
void init_water(const scene_call&, unit_interact& i, const scene_value&) {
    // Usable while either value is below its maximum: 100 of 100 hp with 49 of 50 mp is accepted,
    // and with both full it is refused.
    i.CanActivate = [] {
        unit_ex* hero = hero_unit();
        if (!hero || !hero->m_data) return false;
        unit_data& d = *hero->m_data;
        return d.get_hp() < d.get_att(e_unit_attribute::e_max_hp) ||
               d.get_mp() < d.get_att(e_unit_attribute::e_max_mp);
    };
}

bool recover_hp_per(const scene_call&, const scene_value& v) {
    if (unit_ex* hero = hero_unit(); hero && hero->m_data) hero->m_data->add_hp_per(v.number(0));
    return true;
}
bool recover_mp_per(const scene_call&, const scene_value& v) {
    if (unit_ex* hero = hero_unit(); hero && hero->m_data) hero->m_data->add_mp_per(v.number(0));
    return true;
}

void init_tipeffect(unit_tipeffect& t, const scene_value& v) {
    // The text operand is optional and is asked for only when present; otherwise an empty string
    // is passed.
    t.Init(v.whole(0), v.has(1) ? v.text(1) : "");
}

bool show_buy_card(const scene_call&, const scene_value&) {
    if (ui_manager* ui = screens()) ui->show_buy_card();
    return true;
}

using k = operand_kind;
// Each entry lists the required operands, the optional ones, the group that may repeat, the
// handler, and whether the word ends the walk. Handlers index their arguments without checks, so
// an entry must change together with its handler: add_item tests has(1) because its count is in
// the optional list, and first_drop steps in twos because its repeating group has two operands.
const register_scene_words words{
    {"drop", {{k::whole, k::number}, {}, {}, drop}},
    {"need_item", {{k::whole, k::whole}, {}, {}, on_interactable<need_item>}},
    {"need_bean", {{}, {}, {}, on_interactable<need_bean>}},
    {"time_event", {{k::text}, {}, {}, time_event}},
    {"stop_time_event", {{k::text}, {}, {}, stop_time_event}},
    {"remove_gune", {{k::whole, k::whole}, {}, {}, remove_gune}},
    {"remove_buffer", {{k::whole, k::whole}, {}, {}, remove_buffer}},
    {"show_ui", {{k::text}, {}, {}, show_ui}},
    {"show_ui_index", {{k::text, k::whole}, {}, {}, show_ui_index}},
    {"open_stone", {{}, {}, {}, open_named<ui_stone>}},
    {"open_blacksmith", {{}, {}, {}, open_named<ui_blacksmith>}},
    {"open_warehouse", {{}, {}, {}, open_named<ui_warehouse>}},
    {"open_door", {{}, {}, {}, open_named<ui_hangup>}},
    {"open_challenge", {{k::whole}, {}, {}, open_challenge}},
    {"open_map", {{}, {}, {}, open_map}},
    {"go_home", {{}, {}, {}, go_home}},
    {"add_unit", {{k::whole, k::whole}, {}, {}, add_unit}},
    {"tip", {{k::text}, {}, {}, show_tip}},
    {"add_item", {{k::whole}, {k::whole}, {}, add_item}},
    {"complete_chapter", {{}, {}, {}, complete_chapter}},
    {"first_drop", {{k::whole}, {}, {k::whole, k::whole}, first_drop}},
    {"unlock", {{k::whole}, {}, {}, unlock}},
    {"teleport", {{k::text, k::text, k::text}, {}, {}, teleport, true}},
    {"teleport2", {{k::text}, {}, {}, add_once<unit_teleport, make_teleport>}},
    {"unlock_teleport", {{}, {}, {}, unlock_teleport}},
    {"check_teleport", {{}, {}, {}, on_interactable<already_if_unlocked>}},
    {"show_stela", {{k::whole, k::text}, {}, {}, show_stela}},
    {"show_stela_normal", {{k::text}, {}, {}, show_stela_normal}},
    {"starup_trigger", {{k::whole}, {}, {}, starup_trigger}},
    {"reset_map", {{}, {}, {}, reset_map, true}},
    {"init_area", {{k::text}, {}, {}, add_once<unit_area, init_area>}},
    {"clear_map", {{k::text}, {}, {}, clear_map}},
    {"set_home_tag", {{}, {}, {}, set_tag}},
    {"set_born_tag", {{}, {}, {}, set_tag}},
    {"set_shop_tag", {{}, {}, {}, set_tag}},
    {"add_story", {{k::whole, k::text, k::text}, {}, {}, add_once<unit_story, init_story>}},
    {"need_level", {{k::whole}, {}, {}, on_interactable<need_level>}},
    {"need_coins", {{k::whole}, {}, {}, on_interactable<need_coins>}},
    {"recover_hp_per", {{k::number}, {}, {}, recover_hp_per}},
    {"recover_mp_per", {{k::number}, {}, {}, recover_mp_per}},
    {"tip_effect", {{k::whole}, {k::text}, {}, add_once<unit_tipeffect, init_tipeffect>}},
    {"show_buy_card", {{}, {}, {}, show_buy_card}},
    {"init_water", {{}, {}, {}, on_interactable<init_water>}},
    // A marker the saved state reads among a resettable interactable's words; it runs nothing.
    {"mark", {{}, {}, {}, nullptr}},
};

}  // namespace

// Replaces the whole list. A walk in progress is not disturbed, since it holds its own shared
// references.
void scene_manager::set_interact_events(std::vector<std::shared_ptr<const scene_event>> events) {
    m_interact_events = std::move(events);
}

void scene_manager::action_scene_event(glm::vec3 pos, engine::object* obj, const std::string& event_id) {
    // A word may clear or replace the list (a rebuild): walk the events as they were.
    std::vector<std::shared_ptr<const scene_event>> matching;
    // The shared pointers copied here keep the events, and so the values and argument strings
    // being run, alive even when a handler empties m_interact_events.
    for (const auto& e : m_interact_events)
        if (e && e->m_id == event_id) matching.push_back(e);
    const scene_call call{*this, pos, obj};
    for (const auto& e : matching)
        for (const scene_value& v : e->m_events) {
            // An entry without a handler, such as "mark", counts as a success and the walk moves
            // on.
            const bool ok = !v.m_entry->run || v.m_entry->run(call, v);
            // Leaves both loops, so later events with the same id are dropped too. Stopping after
            // a rebuilding word also matters because `call` holds a plain object pointer, and the
            // rebuild may have destroyed that object.
            if (!ok || v.m_entry->interrupts) return;
        }
}

bool scene_manager::action_scene_event_sub(glm::vec3 pos, engine::object* obj, const std::string& value) {
    std::string error;
    // The text is parsed at each call, unlike the values of a map's events, which were read during
    // the build.
    const std::optional<scene_value> v = read_scene_value(value, error);
    if (!v) {
        engine::log::error("interaction \"" + value + "\": " + error);
        return false;
    }
    // The result tells only success or failure. A caller running several values must ask
    // interrupt_event itself whether to stop.
    return !v->m_entry->run || v->m_entry->run(scene_call{*this, pos, obj}, *v);
}

bool scene_manager::interrupt_event(const std::string& type) {
    // An unknown word gives false, the same as a word that does not interrupt.
    const scene_word* w = scene_words::find(type);
    return w && w->interrupts;
}

// Lists words without running them. Unlike the walk it does not stop at an interrupting word, so
// words that would not be reached are included, and repeated words appear repeatedly.
std::vector<std::string> scene_manager::action_ineract_event(const std::string& event_id) const {
    std::vector<std::string> out;
    for (const auto& e : m_interact_events)
        if (e && e->m_id == event_id)
            for (const scene_value& v : e->m_events) out.push_back(v.m_word);
    return out;
}

void scene_manager::mark_interact(const unit_ex* _unit, const std::vector<std::string>& types, bool reset) {
    if (!_unit) {
        engine::log::error("没有挂载unit");
        return;
    }
    // The object name is the key of the saved state, so it has to stay the same from one build of
    // the map to the next for the record to be found.
    kill_interact(_unit->owner().name(), types, reset);
}

// Held weakly: the list does not own the points, and one that has been destroyed is skipped during
// the search.
void scene_manager::add_teleport_point(unit_teleport& point) { m_teleport.emplace_back(&point); }

void scene_manager::teleport(const unit_teleport& start, const std::string& end) {
    unit_ex* hero = hero_unit();
    if (!hero) return;
    for (const auto& t : m_teleport) {
        const unit_teleport* point = t.get();
        // Excluding the start lets two points share a name: from A to "x", where both A and B are
        // called "x", the hero lands on B. With several matches the earliest registered wins, and
        // with none the hero stays where he is.
        if (!point || point == &start || point->m_point != end) continue;
        hero->owner().get_transform().set_position(point->get_transform().position());
        return;
    }
}

bool scene_manager::rebuild_map(const std::string& born_point, const std::string& born_action) {
    // A row alone is not enough; its id must also be the name the current map was built under, so
    // that a leftover row cannot rebuild a different map.
    if (!m_t_map || m_t_map->m_map_id != m_map_name) {
        engine::log::error("rebuild of map '" + m_map_name + "': it was not built from a map row");
        return false;
    }
    create_map(*m_t_map, born_point, born_action);
    return true;
}

void scene_manager::kill_interact(const std::string& full_name, const std::vector<std::string>& types, bool reset) {
    engine::log::info("kill_interact " + full_name + (reset ? " (status)" : ""));
    // Without a saved state for the current map the call leaves only the log line.
    if (m_scene_mark) m_scene_mark->kill_interact(full_name, types, reset);
}

void scene_manager::clear_mark() {
    engine::log::info("clear_mark " + m_map_name);
    // Empties the state but keeps the object, so m_scene_mark remains valid and later uses are
    // recorded in it again.
    if (m_scene_mark) m_scene_mark->clear();
}

void scene_manager::clear_events() {
    // Only drops this component's references; an event still held by a running walk lives until
    // that walk ends.
    m_interact_events.clear();
    m_teleport.clear();
}

}  // namespace game
