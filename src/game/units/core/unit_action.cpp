/*
 * Runs a unit's script commands from its animator states and clip events. Entering a state finds
 * the unit, takes over any command lists the unit holds for that state, runs the enter commands
 * and parses the timed lines into records. Each update then runs the records whose time the
 * current loop has passed, with `m_pos` as the cursor, and leaving the state rewinds that cursor
 * before the exit commands run. Beside this, a link behaviour raises an animator flag during part
 * of a loop, and clip events go straight to the unit by key.
 */
#include "game/units/core/unit_action.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/assets/content_text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/units/core/unit_description.h"
#include "game/units/core/unit_ex.h"

namespace game {

static const engine::register_state_behaviour<unit_action> action_registration{"unit_action"};
static const engine::register_state_behaviour<unit_action_link> link_registration{"unit_action_link"};
static const engine::register_component<anim_event> event_registration{"anim_event"};

void unit_action::describe(engine::behaviour_fields<unit_action>& f) {
    f("m_skill", &unit_action::m_skill)("m_skill_name", &unit_action::m_skill_name)(
        "m_debug", &unit_action::m_debug)("m_name", &unit_action::m_name)("m_loop", &unit_action::m_loop)(
        "m_time_actions", &unit_action::m_time_actions)("m_enter_actions", &unit_action::m_enter_actions)(
        "m_exit_actions", &unit_action::m_exit_actions);
}

void unit_action_link::describe(engine::behaviour_fields<unit_action_link>& f) {
    f("m_range", &unit_action_link::m_range)("m_name", &unit_action_link::m_name);
}

void anim_event::describe(engine::fields<anim_event>& f) { f("m_unit", &anim_event::m_unit); }

namespace {

// Loops played and the fraction of the current one.
struct loop_point {
    int loop;
    float fraction;
};

// Normalised time counts whole loops before the point: 2.25 gives loop 2 and fraction 0.25.
loop_point split(float normalized_time) {
    const float whole = std::trunc(normalized_time);
    return {static_cast<int>(whole), normalized_time - whole};
}

}  // namespace

void unit_action::run(const std::vector<std::string>& commands) {
    unit_ex* unit = m_unit.get();
    if (!unit) return;
    for (const std::string& c : commands) unit->action_update(c, m_skill, m_skill_name);
}

void unit_action::on_state_enter(engine::animator& a, const engine::animator_state_info&) {
    // The search runs once per instance. `m_found` is set even when no unit turns up, so later
    // entries do not search again.
    if (!m_found) {
        m_found = true;
        m_unit = a.owner().get_component_in_parent<unit_ex>();
    }
    unit_ex* unit = m_unit.get();
    if (!unit) return;  // nothing to run the commands on
    // An entry held by the unit replaces all three lists at once. It is copied out before it is
    // removed, and later entries into the state use the copies kept here.
    if (const s_animator_action* entry = unit->get_animator_action(m_name)) {
        m_time_actions = entry->m_times;
        m_enter_actions = entry->m_enters;
        m_exit_actions = entry->m_exits;
        unit->remove_animator_action(m_name);
    }
    run(m_enter_actions);
    // `read_times` empties this list, so a re-entry without a new entry skips the parsing and
    // keeps the records already made.
    if (!m_time_actions.empty()) read_times();
}

void unit_action::read_times() {
    m_values.clear();
    for (const std::string& line : m_time_actions) {
        const std::size_t bar = line.find('|');
        float at = 0.0f;
        std::string error;
        if (bar == std::string::npos ||
            !engine::parse_number(std::string_view(line).substr(0, bar), at, error)) {
            engine::log::error("unit_action " + m_name + ": '" + line + "' is not 'time|command'");
            continue;
        }
        // A second bar ends the command: "0.3|cmd|note" gives time 0.3 and command "cmd". Without
        // one, npos as the count takes the rest of the line.
        const std::size_t end = line.find('|', bar + 1);
        unit_action_set record{at, line.substr(bar + 1, end == std::string::npos ? end : end - bar - 1), {}};
        record.m_command = read_line_command(record.m_value);
        if (!record.m_command.m_word) {
            engine::log::error("unit_action " + m_name + ": unknown command '" + record.m_command.m_type +
                               "'");
            continue;
        }
        m_values.push_back(std::move(record));
    }
    m_time_actions.clear();
}

void unit_action::on_state_update(engine::animator&, const engine::animator_state_info& state) {
    const auto [loop, fraction] = split(state.normalized_time);
    // A new loop starts the list over, and commands still unrun in the old loop are dropped. With
    // `m_loop` the cursor goes back on every update, so each command already passed runs again
    // every time.
    if (loop != m_index || m_loop) {
        m_index = loop;
        m_pos = 0;
    }
    unit_ex* unit = m_unit.get();
    if (!unit) return;
    // The cursor counts the commands run, so a list out of time order misfires.
    for (std::size_t i = static_cast<std::size_t>(m_pos); i < m_values.size(); ++i) {
        const unit_action_set& record = m_values[i];
        // The comparison is strict, so a command at time 0 waits for the first update with a
        // fraction above 0.
        if (!(record.m_time < fraction)) continue;
        ++m_pos;
        unit->action_update(record.m_command, m_skill, m_skill_name);
        if (m_debug) engine::log::info(m_name + " " + std::to_string(record.m_time) + " " + record.m_value);
        // A command may have destroyed the unit.
        if (!m_unit) return;
    }
}

// The cursor is rewound here because entering the state does not touch it; a re-entry in the same
// loop number would otherwise skip the commands already run.
void unit_action::on_state_exit(engine::animator&, const engine::animator_state_info&) {
    m_pos = 0;
    run(m_exit_actions);
}

void unit_action_link::on_state_enter(engine::animator& a, const engine::animator_state_info&) {
    a.set_bool(m_name, false);
}

void unit_action_link::on_state_update(engine::animator& a, const engine::animator_state_info& state) {
    const float fraction = split(state.normalized_time).fraction;
    // Both ends are exclusive. The flag is only raised here and not lowered past the window; the
    // next entry into the state clears it.
    if (m_range.x < fraction && fraction < m_range.y) a.set_bool(m_name, true);
}

void anim_event::on_animation_event(std::string_view name, std::string_view argument) {
    if (name == "input_event") input_event(argument);
}

void anim_event::input_event(std::string_view key) {
    if (unit_ex* unit = m_unit.get()) unit->action_event(key);
}

}  // namespace game
