// The map's time events, rounds and unit-death triggers, and the command words of its scripts.
#include <algorithm>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/ui/ui_manager.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"
#include "game/world/camera_root.h"
#include "game/world/scene_manager.h"
#include "game/world/scene_mark.h"

namespace game {

namespace {

// Passed to add_delay_action in round_end, so it sits between the last enemy's death and the card
// selection.
constexpr float round_end_delay = 2.0f;

namespace ops = engine::operands;

// These builders describe a command's operands in the word table below. text, vector and points
// all wrap ops::name and differ only in the shape they carry, while optional and within change the
// copy they receive and return it, so they nest freely.
constexpr time_operand text(const char* attribute) { return {ops::name(attribute)}; }
constexpr time_operand number(const char* attribute) { return {ops::number(attribute)}; }
constexpr time_operand whole(const char* attribute) { return {ops::whole(attribute)}; }
constexpr time_operand vector(const char* attribute) { return {ops::name(attribute), time_operand_shape::vector}; }
constexpr time_operand points(const char* attribute) { return {ops::name(attribute), time_operand_shape::points}; }
constexpr time_operand optional(time_operand o) {
    o.value = ops::optional(o.value);
    return o;
}
constexpr time_operand within(time_operand o, double min, double max) {
    o.value = ops::within(o.value, min, max);
    return o;
}
// Bounds the number by the enum's defense and hunter values, because spawn and change_unit_aitype
// cast it to ai_type without a check of their own.
constexpr time_operand ai_kind(const char* attribute) {
    return within(whole(attribute), static_cast<double>(ai_type::defense), static_cast<double>(ai_type::hunter));
}

// Gives a handler its failure result in one line: the empty optional makes run_due return false,
// which ends event_uptate's pass for that frame.
std::optional<float> failed(const time_command& c, const std::string& why) {
    engine::log::error(c.m_place + ": " + c.m_type + ": " + why);
    return std::nullopt;
}

// Null when the root, the profile or its unit is missing, so callers test the result before using
// it.
unit_ex* hero() {
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    return profile ? profile->m_unit.get() : nullptr;
}

// Searches in the order of m_units and returns the first match, so when several living units share
// an id or a name, the earliest in the list gets the command.
template <class Test>
unit_ex* first_live(Test test) {
    const sys* root = sys::instance();
    if (!root) return nullptr;
    for (const auto& u : root->m_units)
        if (unit_ex* unit = u.get(); unit && !unit->is_die() && test(*unit)) return unit;
    return nullptr;
}

unit_ex* first_live_of_id(std::int32_t id) {
    return first_live([id](const unit_ex& u) { return u.m_data && u.m_data->m_id == id; });
}

unit_ex* first_live_named(const std::string& name) {
    return first_live([&name](const unit_ex& u) { return u.owner().name() == name; });
}

// Living units of the list, taken before any of them dies: a death may change the list.
template <class Test>
std::vector<engine::weak<unit_ex>> live_units(Test test) {
    // Weak handles let a caller kill units one by one: a unit destroyed by an earlier death in the
    // same loop reads as null and is skipped.
    std::vector<engine::weak<unit_ex>> found;
    if (const sys* root = sys::instance())
        for (const auto& u : root->m_units)
            if (unit_ex* unit = u.get(); unit && !unit->is_die() && test(*unit)) found.push_back(u);
    return found;
}

camera_root* rig() {
    const sys* root = sys::instance();
    return root ? root->m_player_cam.get() : nullptr;
}

std::string language(const std::string& id) { return game_data::instance().get_t_language(id); }

void play(unit_ex& unit, const std::string& action) { unit.action(action, nullptr, 1.0f, true); }

// Whether the script is still among the running ones (a command may have stopped it).
bool running(const scene_manager& map, const time_event& e) {
    // Compares addresses, not names, since two running scripts may share a name. The reference
    // stays valid after a stop because event_uptate holds its own shared pointer to the script.
    return std::any_of(map.m_time_ecents.begin(), map.m_time_ecents.end(),
                       [&e](const auto& r) { return r.get() == &e; });
}

// Runs the due commands of a script until one returns a wait; false when one failed. A
// repeating script runs each command at most once a frame, so one without a wait yields.
bool run_due(scene_manager& map, time_event& e) {
    // This copy keeps the command list alive while handlers run, even if one of them drops the
    // script or its template.
    const std::shared_ptr<const time_event_script> script = e.m_events;
    const std::vector<time_command>& commands = script->m_events;
    // taken counts the commands run in this call, not the position. A repeating script of three
    // commands without a wait runs all three, wraps to position 0, then stops at taken == 3 and
    // starts again next frame.
    for (std::size_t taken = 0; e.m_pos < commands.size(); ++taken) {
        if (taken == commands.size()) {
            if (!e.m_warned)
                engine::log::warning("time event " + e.m_name + " repeats without a wait; it runs once a frame");
            e.m_warned = true;
            return true;
        }
        // The position moves on before the command runs, so a command that fails is not tried
        // again: the next frame begins with the one after it.
        const time_command& c = commands[e.m_pos++];
        // Wrapping here keeps a repeating script from resting at the end of its list, which
        // event_uptate takes as finished. If the last command is a wait of 5, the position is
        // already 0 when the 5 is stored, so the wait runs down before the next lap.
        if (e.m_repeat && e.m_pos == commands.size()) e.m_pos = 0, e.m_time = 0.0f;
        const std::optional<float> wait = map.action_time_event(c);
        if (!wait) return false;
        e.m_time = *wait;
        if (e.m_time > 0.0f || !running(map, e)) return true;
    }
    return true;
}

// Every name of one death table counts the unit down; an emptied list runs its event.
template <class Run>
void count_down(std::vector<std::pair<std::string, std::vector<std::string>>>& table, const std::string& name,
                Run run) {
    // Only one occurrence is erased per death, so a list of a, a, b needs two deaths of a and one
    // of b. The emptied entry stays in the table, but later deaths find no name in it, so its
    // event does not run again unless add_to refills it.
    for (auto& [event, names] : table) {
        const auto it = std::find(names.begin(), names.end(), name);
        if (it == names.end()) continue;
        names.erase(it);
        if (names.empty()) run(event);
    }
}

// Keeps events in the order they were first added, and keeps repeated names, which count_down then
// takes off one death at a time.
void add_to(std::vector<std::pair<std::string, std::vector<std::string>>>& table, const std::string& event,
            const std::string& name) {
    auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == event; });
    if (it == table.end()) it = table.insert(table.end(), {event, {}});
    it->second.push_back(name);
}

// Commands that only set a flag of the map or of the root.
template <bool scene_manager::*flag, bool value>
std::optional<float> set_map_flag(scene_manager& map, const time_command&) {
    // The flag and its value are template arguments, so each use becomes a plain function that
    // fits the word table. Returning zero means no wait: run_due goes straight on to the next
    // command.
    map.*flag = value;
    return 0.0f;
}

template <bool value>
std::optional<float> set_game_pause(scene_manager&, const time_command&) {
    if (sys* root = sys::instance()) root->m_game_pause = value;
    return 0.0f;
}

// Operand positions follow the "unit" entry of the table: 0 id, 1 camp, 2 position, 3 paths, 4
// ai_type, 5 angle, 6 create_action, 7 name. Positions 4 to 7 are optional and are tested with has
// before they are read.
std::optional<float> spawn(scene_manager&, const time_command& c) {
    sys* root = sys::instance();
    unit_ex* unit = root ? root->create_unit(c.whole(0), nullptr) : nullptr;
    if (!unit) return failed(c, "no unit " + std::to_string(c.whole(0)));
    engine::object& body = unit->owner();
    unit_ai* ai = body.get_component<unit_ai>();
    if (ai && c.has(4)) ai->m_ai_type = static_cast<ai_type>(c.whole(4));
    body.get_transform().set_position(c.vector(2));
    if (c.has(5)) body.get_transform().set_local_euler_angles(c.vector(5));
    unit->m_activate = false;
    unit->create_hp_prg();
    unit->m_camp = c.whole(1);
    unit->load_xml();
    if (c.has(6)) {
        play(*unit, c.text(6));
        engine::log::info(c.text(6));
    }
    // This is the name that first_live_named looks up and that mark_unit counts against the death
    // tables, so it must match the spelling used there. Without the operand the unit keeps the
    // name it already had.
    if (c.has(7)) body.set_name(c.text(7));
    // Points are appended after whatever path the unit already has. A unit without a unit_ai
    // ignores both its paths and its ai_type.
    if (ai) ai->m_paths.insert(ai->m_paths.end(), c.points(3).begin(), c.points(3).end());
    return 0.0f;
}

// Each entry pairs a word with its operand list and its handler. Handlers read operands by their
// index in that list, so inserting or moving an operand means renumbering the reads. A handler
// returns the wait before the next command, zero for none, or an empty optional on failure.
const register_time_words words{
    {"wait", {{number("time")}, [](scene_manager&, const time_command& c) -> std::optional<float> {
                  // The wait becomes the script's m_time. Zero or a negative value does not hold
                  // the script, since run_due stops only for a time above zero.
                  return c.number(0);
              }}},
    {"round_end", {{}, set_map_flag<&scene_manager::m_round_end, true>}},
    {"stop_round", {{}, set_map_flag<&scene_manager::m_round_end, false>}},
    {"is_win", {{}, set_map_flag<&scene_manager::m_is_win, true>}},
    {"player_action", {{text("action")}, [](scene_manager&, const time_command& c) -> std::optional<float> {
                           // With no hero the command does nothing and still succeeds, so the
                           // script carries on. The camera words below treat a missing rig as a
                           // failure instead.
                           if (unit_ex* h = hero()) play(*h, c.text(0));
                           return 0.0f;
                       }}},
    {"tip", {{text("text")}, [](scene_manager&, const time_command& c) -> std::optional<float> {
                 if (sys* root = sys::instance()) root->show_tip(language(c.text(0)), "sound/ui/show_tip");
                 return 0.0f;
             }}},
    {"sound", {{text("name")}, [](scene_manager&, const time_command& c) -> std::optional<float> {
                   if (sys* root = sys::instance()) root->play_sound(c.text(0));
                   return 0.0f;
               }}},
    {"count_down", {{text("text"), text("time")}, [](scene_manager&, const time_command& c) -> std::optional<float> {
                        auto msg = std::make_shared<s_message>("count_down");
                        // The first value is looked up in the language table, while the time is
                        // passed on as the text written in the script.
                        msg->m_values = {language(c.text(0)), c.text(1)};
                        if (auto* bus = cmessage_center::instance()) bus->add_message(std::move(msg));
                        return 0.0f;
                    }}},
    {"game_pause", {{}, set_game_pause<true>}},
    {"game_play", {{}, set_game_pause<false>}},
    {"cam_move", {{vector("position"), number("time")},
                  [](scene_manager&, const time_command& c) -> std::optional<float> {
                      camera_root* r = rig();
                      if (!r) return failed(c, "no camera rig");
                      r->set_pos(c.vector(0), c.number(1));
                      return 0.0f;
                  }}},
    {"cam_unit", {{whole("id")}, [](scene_manager&, const time_command& c) -> std::optional<float> {
                      camera_root* r = rig();
                      if (!r) return failed(c, "no camera rig");
                      // An id with no living unit leaves the camera as it was and the script
                      // continues; only a missing rig is a failure.
                      if (unit_ex* u = first_live_of_id(c.whole(0))) r->set_unit(u);
                      return 0.0f;
                  }}},
    {"cam_player", {{}, [](scene_manager&, const time_command& c) -> std::optional<float> {
                        camera_root* r = rig();
                        if (!r) return failed(c, "no camera rig");
                        r->set_player();
                        return 0.0f;
                    }}},
    {"unit_action_id", {{whole("id"), text("action")},
                        [](scene_manager&, const time_command& c) -> std::optional<float> {
                            if (unit_ex* u = first_live_of_id(c.whole(0))) play(*u, c.text(1));
                            return 0.0f;
                        }}},
    {"unit_action_name", {{text("name"), text("action")},
                          [](scene_manager&, const time_command& c) -> std::optional<float> {
                              if (unit_ex* u = first_live_named(c.text(0))) play(*u, c.text(1));
                              return 0.0f;
                          }}},
    {"unit_follow_player", {{text("name")}, [](scene_manager&, const time_command& c) -> std::optional<float> {
                                unit_ex* u = first_live_named(c.text(0));
                                // Takes what hero() returns at this moment, including null; the
                                // command does not look the hero up again later.
                                if (unit_ai* ai = u ? u->m_ai.get() : nullptr) ai->m_follow = hero();
                                return 0.0f;
                            }}},
    {"game_defeated",
     {{within(whole("reason"), 0, static_cast<std::int32_t>(e_defeated_reason::FollowDied))},
      [](scene_manager&, const time_command& c) -> std::optional<float> {
          // The operand is bounded from 0 to FollowDied in the table, so the cast below stays
          // within the enum's range.
          unit_ex* h = hero();
          unit_player* control = h ? h->m_unit_player.get() : nullptr;
          if (!control) return failed(c, "the player has no controller");
          control->defeated(static_cast<e_defeated_reason>(c.whole(0)));
          return 0.0f;
      }}},
    {"unit",
     {{whole("id"), whole("camp"), vector("position"), points("paths"), optional(ai_kind("ai_type")),
       optional(vector("angle")), optional(text("create_action")), optional(text("name"))},
      spawn}},
    {"story", {{}, [](scene_manager&, const time_command&) -> std::optional<float> { return 0.0f; }}},
    {"start_time_event", {{text("name")}, [](scene_manager& map, const time_command& c) -> std::optional<float> {
                              // Called while a script is being stepped, so action_time_ecent
                              // appends the new script and decides whether it may run in this same
                              // frame.
                              map.action_time_ecent(c.text(0));
                              return 0.0f;
                          }}},
    {"stop_time_event", {{text("name")}, [](scene_manager& map, const time_command& c) -> std::optional<float> {
                             // A script may name itself here. It then leaves the running list, and
                             // run_due notices this before taking another command.
                             map.action_time_event_off(c.text(0));
                             return 0.0f;
                         }}},
    {"ui_warning", {{whole("id")}, [](scene_manager&, const time_command& c) -> std::optional<float> {
                        ui_manager* ui = screens();
                        if (!ui) return failed(c, "no screens");
                        ui->show_warning(c.whole(0));
                        return 0.0f;
                    }}},
    {"change_unit_aitype", {{whole("id"), ai_kind("aitype")},
                            [](scene_manager&, const time_command& c) -> std::optional<float> {
                                // A missing unit is passed over in silence, while a living unit
                                // without an AI is logged; in both cases the script goes on.
                                unit_ex* u = first_live_of_id(c.whole(0));
                                if (unit_ai* ai = u ? u->m_ai.get() : nullptr)
                                    ai->m_ai_type = static_cast<ai_type>(c.whole(1));
                                else if (u)
                                    engine::log::error("change_unit_aitype");
                                return 0.0f;
                            }}},
    {"show_buy_card", {{}, [](scene_manager&, const time_command& c) -> std::optional<float> {
                           ui_manager* ui = screens();
                           if (!ui) return failed(c, "no screens");
                           ui->show_buy_card();
                           return 0.0f;
                       }}},
    {"clear_unit", {{}, [](scene_manager&, const time_command&) -> std::optional<float> {
                        // With no hero the comparison is against null, so every living unit dies.
                        const unit_ex* player_unit = hero();
                        for (const auto& u : live_units([&](const unit_ex& x) { return &x != player_unit; }))
                            if (unit_ex* unit = u.get()) unit->die_force();
                        return 0.0f;
                    }}},
    {"clear_enemy", {{}, [](scene_manager&, const time_command&) -> std::optional<float> {
                         if (sys* root = sys::instance()) root->clear_enemy();
                         return 0.0f;
                     }}},
    {"round_event", {{}, [](scene_manager& map, const time_command&) -> std::optional<float> {
                         map.next_event();
                         return 0.0f;
                     }}},
};

}  // namespace

// Replaces the templates and rounds but leaves running scripts alone: each holds its own shared
// pointer to its commands. Null templates are skipped.
void scene_manager::set_map_scripts(std::vector<std::shared_ptr<const time_event_script>> templates,
                                    std::vector<round_event> rounds) {
    m_time_ecent_templates.clear();
    // A later script of the same name replaces the earlier one.
    for (auto& script : templates)
        if (script) m_time_ecent_templates[script->m_name] = std::move(script);
    // next_event walks this list from the front and stops at the first timed round still ahead, so
    // timed rounds need to be in ascending order of time.
    m_rounds = std::move(rounds);
}

// full_name is matched against the unit's object name in mark_unit. Events in on are started, and
// those in off stopped, once all the names listed for them have died.
void scene_manager::add_death_events(const std::string& full_name, const std::vector<std::string>& on,
                                     const std::vector<std::string>& off) {
    for (const std::string& event : on) add_to(m_unit_die_event_on, event, full_name);
    for (const std::string& event : off) add_to(m_unit_die_event_off, event, full_name);
}

// Starts a fresh run from the template of that name; an unknown name is ignored. Starting a name
// that is already running adds a second, independent run.
void scene_manager::action_time_ecent(const std::string& name) {
    const auto it = m_time_ecent_templates.find(name);
    if (it == m_time_ecent_templates.end()) return;
    auto e = std::make_shared<time_event>();
    e->m_name = name;
    e->m_repeat = it->second->m_repeat;
    e->m_events = it->second;
    // Keeps a chain of starts from running without end in one frame. If an older script starts B
    // in step 7, B runs in step 7 too; but if B then starts C, C is held, because B itself began
    // in step 7, and runs in step 8. Without this, two scripts starting each other would keep
    // event_uptate's loop going.
    if (m_stepping) {
        e->m_started_step = m_step;
        e->m_held = m_stepping->m_started_step == m_step;
    }
    m_time_ecents.push_back(std::move(e));
}

// Records the event in the scene mark even when no such script is running. Only the first running
// script of that name is removed.
void scene_manager::action_time_event_off(const std::string& name) {
    if (m_scene_mark) m_scene_mark->kill_event(name);
    const auto it = std::find_if(m_time_ecents.begin(), m_time_ecents.end(),
                                 [&](const auto& e) { return e->m_name == name; });
    if (it == m_time_ecents.end()) {
        engine::log::info(name + "事件未启动");
        return;
    }
    m_time_ecents.erase(it);
}

// Advances the map clock, then steps the scripts in list order; scripts started during the pass
// join the end of the list. The root's m_pause stops the clock as well, while m_time_event_pause
// stops only the scripts.
void scene_manager::event_uptate(float dt) {
    const sys* root = sys::instance();
    if (root && root->m_pause) return;
    m_time += dt;
    ++m_step;
    for (std::size_t i = 0; i < m_time_ecents.size();) {
        if (root && root->m_time_event_pause) return;
        const std::shared_ptr<time_event> e = m_time_ecents[i];
        if (e->m_held && e->m_started_step == m_step) {
            ++i;
            continue;
        }
        // A script ends once its last command is done: a closing wait runs down first.
        if (e->m_pos >= e->m_events->m_events.size() && e->m_time <= 0.0f) {
            m_time_ecents.erase(m_time_ecents.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The frame that uses up a wait does not run the next command. With a wait of 0.5 and
        // frames of 0.25, two frames bring it to 0 and the third runs the command; any time below
        // zero is not carried over.
        if (e->m_time > 0.0f) {
            e->m_time -= dt;
            ++i;
            continue;
        }
        // Set only around run_due, so action_time_ecent can tell a start made by a script from one
        // made elsewhere.
        m_stepping = e.get();
        const bool ok = run_due(*this, *e);
        m_stepping = nullptr;
        // The commands may have started or stopped scripts: go on after this one, or from its
        // place when it was stopped.
        const auto at = std::find(m_time_ecents.begin(), m_time_ecents.end(), e);
        // The index has to be found again because stops shift the list. If the script at index 2
        // stops the one at index 0, it moves to 1 and the pass continues at 2, the script that was
        // at 3.
        i = at != m_time_ecents.end() ? static_cast<std::size_t>(at - m_time_ecents.begin()) + 1
                                      : std::min(i, m_time_ecents.size());
        // A failed command ends the pass, so the scripts after this one wait for the next frame.
        if (!ok) return;
    }
}

// A command without a word or a handler counts as done with no wait, so it does not stop its
// script.
std::optional<float> scene_manager::action_time_event(const time_command& command) {
    if (!command.m_word || !command.m_word->run) return 0.0f;
    return command.m_word->run(*this, command);
}

// Picks the next round. Rounds with a time of zero or less form a random pool; a timed round that
// is due takes precedence over the pool entries before it. With a 0, b 0 and c 60, a clock of 30
// picks a or b, and a clock of 70 starts c.
void scene_manager::next_event() {
    if (unit_ex* h = hero(); h && h->m_data) h->m_data->write_record();
    m_record_time = m_time;
    std::vector<std::size_t> pool;
    for (std::size_t i = 0; i < m_rounds.size(); ++i) {
        if (m_rounds[i].m_time <= 0.0f) {
            pool.push_back(i);
            continue;
        }
        if (m_time <= m_rounds[i].m_time) break;
        // The event name is copied before the erase destroys its round. The erase also drops the
        // pool rounds in front of the timed one, so later picks come from those behind it.
        m_record_time_event = m_rounds[i].m_event;
        m_rounds.erase(m_rounds.begin(), m_rounds.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        action_time_ecent(m_record_time_event);
        return;
    }
    if (pool.empty()) return;
    // Pool rounds are not erased, so the same one can be picked again by a later call.
    const int pick = engine::random::range(0, static_cast<int>(pool.size()));
    m_record_time_event = m_rounds[pool[static_cast<std::size_t>(pick)]].m_event;
    action_time_ecent(m_record_time_event);
}

void scene_manager::round_end() {
    // A pending win takes the place of the usual round end: the hero plays "win" once the enemies
    // are dead, and no card selection is scheduled by that call.
    if (m_is_win) {
        if (!all_enemy_die()) return;
        if (unit_ex* h = hero()) play(*h, "win");
        m_is_win = false;
        return;
    }
    // A death while the round's end is already due does not end it twice.
    if (!m_round_end || m_round_end_due || !all_enemy_die()) return;
    auto* bus = cmessage_center::instance();
    // Leaves before m_round_end_due is set, so a later call can still schedule the end.
    if (!bus) return;
    m_round_end_due = true;
    // The delayed action may outlive this map. The weak handle covers a destroyed manager, and the
    // copied counter covers a manager that was reused: captured as 3, it no longer matches after
    // clear_rounds makes it 4.
    const engine::weak<scene_manager> self(this);
    const std::uint32_t map = m_round_map;
    bus->add_delay_action("", round_end_delay, [self, map] {
        scene_manager* m = self.get();
        if (!m || m->m_round_map != map) return;
        m->m_round_end_due = false;
        // clear_rounds starts the index at 1, so the first round to end shows the card selection
        // for 2.
        ++m->m_round_index;
        if (ui_manager* ui = screens()) ui->show_select_card(m->m_round_index);
        if (sys* root = sys::instance()) root->clear_death_unit();
        m->m_round_end = false;
    });
}

// A camp above zero counts as an enemy. With no units, or no root, the list is empty and the
// answer is true.
bool scene_manager::all_enemy_die() const {
    return live_units([](const unit_ex& u) { return u.m_camp > 0; }).empty();
}

void scene_manager::test_round_end() {
    m_round_end = true;
    for (const auto& u : live_units([](const unit_ex& x) { return x.m_camp > 0; }))
        if (unit_ex* unit = u.get()) unit->die_force();
    // Needed when no enemy was alive, since the loop then kills nothing. If a death has already
    // scheduled the end, m_round_end_due makes this call do nothing.
    round_end();
}

// Goes back to the clock and event stored by the last next_event. The event is started by name
// from the templates, so it works even though a timed round has left m_rounds by then.
void scene_manager::continue_game() {
    m_time = m_record_time;
    action_time_ecent(m_record_time_event);
}

// Starts are counted before stops, so when one death completes both lists for an event that is not
// running, the event is started and then removed again.
void scene_manager::mark_unit(unit_ex& _unit) {
    const std::string name = _unit.owner().name();
    if (m_scene_mark) m_scene_mark->kill_unit(name);
    count_down(m_unit_die_event_on, name, [this](const std::string& event) { action_time_ecent(event); });
    count_down(m_unit_die_event_off, name, [this](const std::string& event) { action_time_event_off(event); });
}

void scene_manager::clear_rounds() {
    m_time_ecents.clear();
    m_time_ecent_templates.clear();
    m_rounds.clear();
    m_unit_die_event_on.clear();
    m_unit_die_event_off.clear();
    m_round_index = 1;
    m_time = 0.0f;
    m_round_end = false;
    m_is_win = false;
    m_record_time = 0.0f;
    m_record_time_event.clear();
    // Invalidates a round end still waiting in the message center. Clearing m_round_end_due then
    // lets the next map schedule its own.
    ++m_round_map;
    m_round_end_due = false;
}

}  // namespace game
