/*
 * Decides whether a map object may be used, carries the use out and keeps the hero's list of
 * offered objects up to date. Entering the trigger offers the object and leaving or disabling it
 * withdraws the offer. A use first passes `can_activate`, then plays and records itself, runs its
 * events, drops loot, takes the items and lastly calls `Activate`. The record has to come before
 * the events, since these may rebuild the map. `already` shows the used state without the rest of
 * that path.
 */
#include "game/units/hero/unit_interact.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/word_operands.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"

namespace game {

static const engine::register_component<unit_interact> registration{"unit_interact"};

namespace {

// Null for a collider whose object has no hero controller, which is how the trigger handlers
// ignore other units.
unit_player* hero_of(engine::component& other) { return other.owner().get_component<unit_player>(); }

void tip(const std::string& text) {
    if (sys* root = sys::instance()) root->show_tip(text, "sound/ui/show_tip");
}

// A guard is up while its unit lives, or lies dead with a revive to come; a spawner that has
// made no unit does not count.
bool guards_up(const guard_list& guards) {
    for (const auto& g : guards) {
        const unit_create* spawner = g.get();
        const unit_ex* unit = spawner ? spawner->m_unit.get() : nullptr;
        if (!unit) continue;
        if (!unit->is_die() || (unit->m_data && unit->m_data->has_revive())) return true;
    }
    return false;
}

template <class F>
void each_id(const std::string& ids, F&& f) {
    // Empty pieces are skipped: "a||b" gives "a" and "b", and an empty list gives nothing.
    std::size_t start = 0;
    while (start <= ids.size()) {
        // `find` returns npos when no bar is left. Capping it at the size matters, because npos +
        // 1 wraps to 0 and the loop would start over for ever.
        const std::size_t bar = std::min(ids.find('|', start), ids.size());
        if (bar > start) f(ids.substr(start, bar - start));
        start = bar + 1;
    }
}

}  // namespace

void unit_interact::describe(engine::fields<unit_interact>& f) {
    f("m_unit", &unit_interact::m_unit)("m_player_action", &unit_interact::m_player_action)(
        "m_activate_action", &unit_interact::m_activate_action)("m_single", &unit_interact::m_single)(
        "m_reset", &unit_interact::m_reset)("m_start_event_id", &unit_interact::m_start_event_id)(
        "m_activate_event_id", &unit_interact::m_activate_event_id)("m_pick", &unit_interact::m_pick)(
        "m_chai", &unit_interact::m_chai);
}

// Texts are read first and cannot fail. A flag that does not read stops the work at once, so the
// fields set before it keep their new values when this returns false.
bool unit_interact::Init(const pugi::xml_node& xe, std::string& error) {
    struct text_setting {
        const char* name;
        std::string unit_interact::*field;
    };
    struct flag_setting {
        const char* name;
        bool unit_interact::*field;
    };
    for (const text_setting s : {text_setting{"player_action", &unit_interact::m_player_action},
                                 {"activate_action", &unit_interact::m_activate_action},
                                 {"start_event_id", &unit_interact::m_start_event_id},
                                 {"activate_event_id", &unit_interact::m_activate_event_id},
                                 {"pick", &unit_interact::m_pick}})
        if (const pugi::xml_attribute a = xe.attribute(s.name)) this->*s.field = a.value();
    for (const flag_setting s : {flag_setting{"single", &unit_interact::m_single},
                                 {"reset", &unit_interact::m_reset},
                                 {"chai", &unit_interact::m_chai}}) {
        const pugi::xml_attribute a = xe.attribute(s.name);
        if (!a) continue;
        engine::operand_value read;
        std::string why;
        if (!engine::read_operand(engine::operands::boolean(s.name), a.value(), read, why)) {
            error = std::string("interact attribute ") + s.name + " '" + a.value() + "': " + why;
            return false;
        }
        // The boolean operand arrives as a number, with anything but 0 meaning true.
        this->*s.field = read.number != 0.0;
    }
    return true;
}

void unit_interact::start() { run_events(m_start_event_id); }

void unit_interact::run_events(const std::string& ids) {
    sys* root = sys::instance();
    if (!root) return;
    each_id(ids,
            [&](const std::string& id) { root->map_scene_event(get_transform().position(), &owner(), id); });
}

// Refusals are tested in a fixed order: the extra condition, guards, items, beans. Only the first
// one that applies is reported, and the extra condition never shows a tip.
bool unit_interact::can_activate(bool ctip) {
    if (CanActivate && !CanActivate()) return false;
    if (guards_up(*m_guards)) {
        if (ctip) tip(game_data::instance().get_t_language("100010"));
        return false;
    }
    const player* profile = unit_player::profile();
    // The step of two with the `i + 1` bound reads whole pairs only: {5, 2, 7} asks for two of
    // item 5 and ignores the lone 7.
    for (std::size_t i = 0; i + 1 < m_items.size(); i += 2) {
        // Without a profile nothing counts as owned, so any required pair refuses the use.
        if (profile && profile->get_item_num(m_items[i]) >= m_items[i + 1]) continue;
        if (ctip) {
            const s_t_item* row = game_data::instance().get_t_item(m_items[i]);
            // An item missing from the table is named by its id, so the tip still says what is
            // needed.
            tip(game_data::instance().get_t_language("100017",
                                                     row ? row->m_name : std::to_string(m_items[i])));
        }
        return false;
    }
    if (m_need_beans) {
        unit_player* control = unit_player::hero();
        if (control && control->count_beans(false) > 0) {
            if (ctip) tip(game_data::instance().get_t_language("100207"));
            return false;
        }
    }
    return true;
}

void unit_interact::used_up() {
    // An object that is not single stays on the hero's list and can be used again without leaving
    // the trigger.
    if (!m_single) return;
    m_activate = true;
    if (unit_player* control = unit_player::hero()) control->remove_interact(*this);
}

void unit_interact::play_used() {
    if (unit_ex* unit = m_unit.get(); unit && !m_activate_action.empty())
        unit->action(m_activate_action, nullptr, 1.0f, true);
}

// The argument is ignored: whether a refusal shows a tip depends only on `FailActivate` being set,
// since that callback takes the tip's place.
void unit_interact::activate(bool) { use(!FailActivate); }

void unit_interact::use(bool ctip) {
    if (!can_activate(ctip)) {
        if (FailActivate) FailActivate();
        return;
    }
    play_used();
    used_up();
    sys* root = sys::instance();
    if (root) {
        std::vector<std::string> words;
        // Words of both lists are gathered, the start events included, so the record covers what
        // the object did when it first started as well as this use.
        for (const std::string* ids : {&m_start_event_id, &m_activate_event_id})
            each_id(*ids, [&](const std::string& id) {
                for (std::string& w : root->map_interact_words(id)) words.push_back(std::move(w));
            });
        root->map_mark_interact(m_unit.get(), words, m_reset);
    }
    // The events may rebuild the map; this object is then on its way out, still whole until the
    // frame ends, and what follows still belongs to this use.
    run_events(m_activate_event_id);
    if (unit_ex* unit = m_unit.get(); unit && root && root->m_item_manager)
        root->m_item_manager->create_drop(unit);
    if (player* profile = unit_player::profile())
        for (std::size_t i = 0; i + 1 < m_items.size(); i += 2)
            profile->consume_item(m_items[i], m_items[i + 1]);
    if (Activate) Activate();
}

void unit_interact::already() {
    used_up();
    play_used();
}

void unit_interact::chain() {
    // Passing false keeps a refused chained use free of tips, though `FailActivate` still runs if
    // it is set.
    if (m_chai) use(false);
}

void unit_interact::on_trigger_enter(engine::component& other) {
    // A used-up or sleeping object is not offered. `reset` alone does not offer it to a hero
    // already inside; that takes a new entry.
    if (unit_player* hero = hero_of(other); hero && !m_activate) hero->add_interact(*this);
}

void unit_interact::on_trigger_exit(engine::component& other) {
    if (unit_player* hero = hero_of(other)) hero->remove_interact(*this);
}

void unit_interact::on_disable() {
    // An object switched off with the hero still inside must leave the list here, without relying
    // on an exit from the trigger.
    if (unit_player* control = unit_player::hero()) control->remove_interact(*this);
}

}  // namespace game
