// Choosing action sets by weight and playing them on the unit's clock.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/combat/skill.h"
#include "game/units/core/action_words.h"
#include "game/units/core/unit_description.h"
#include "game/units/core/unit_ex.h"

namespace game {

namespace {

// A set whose command restarts its own action at once would otherwise step itself without end.
constexpr int max_nested_steps = 16;

// Every set of that name, each as often as its weight, split by where it was read.
void add_candidates(const std::vector<std::unique_ptr<s_action_set>>& sets, std::string_view name,
                    std::vector<int>& own, std::vector<int>& shared) {
    for (int i = 0; i < static_cast<int>(sets.size()); ++i) {
        const s_action_set& set = *sets[i];
        if (set.m_name != name) continue;
        auto& list = set.m_ex ? shared : own;
        // The index goes in once per point of weight: weight 3 at index 5 appends 5, 5, 5. The
        // clamp makes a negative weight add nothing instead of turning into a huge unsigned count.
        list.insert(list.end(), static_cast<std::size_t>(std::max(set.m_num, 0)), i);
    }
}

}  // namespace

// Needs a non-empty list, which both callers check first. Repeated indices carry the weights: with
// 0, 0, 0, 2 set 0 has three entries out of four.
s_action_set* unit_ex::draw_set(const std::vector<int>& candidates) {
    const int pick = engine::random::range(0, static_cast<int>(candidates.size()));
    return m_actions[static_cast<std::size_t>(candidates[static_cast<std::size_t>(pick)])].get();
}

void unit_ex::hide_effect_objects() {
    for (const auto& e : m_effect_objects)
        if (engine::object* o = e.get()) o->set_active(false);
}

float unit_ex::action(const std::string& name, std::shared_ptr<skill> with_skill, float speed, bool at_once) {
    if (name != m_action_name) m_move_skill_time = 0.0f;
    m_action_name = name;
    hide_effect_objects();
    m_angle_lock = false;

    std::vector<int> own, shared;
    add_candidates(m_actions, name, own, shared);
    // Shared sets are drawn only when the unit has no set of its own with a positive weight under
    // this name; the two are never mixed here.
    const std::vector<int>& candidates = own.empty() ? shared : own;
    if (candidates.empty()) {
        engine::log::warning("单位行为无效" + name);
        return 0.0f;
    }
    s_action_set* set = draw_set(candidates);
    // Copied before m_action_set changes, so that a follow-up action started without a skill still
    // carries the skill of the one it replaces.
    std::shared_ptr<skill> previous = m_action_set ? m_action_set->m_skill : nullptr;
    m_action_set = set;
    if (with_skill)
        set->m_skill = std::move(with_skill);
    else if (previous)
        set->m_skill = std::move(previous);
    set->rewind();
    set->m_speed = speed;

    // A stepping set takes over the unit's targets and is handed them back one at a time: with A,
    // B, C, step_target leaves A in m_target_unit and B, C in the set. This follows the rewind
    // because step_target may move the set's position.
    if (set->m_step == 1) {
        set->m_target_unit.insert(set->m_target_unit.end(), m_target_unit.begin(), m_target_unit.end());
        m_target_unit.clear();
        step_target();
    } else {
        set->m_target_unit.clear();
    }
    // Read before the first step, whose commands may already start another action; the caller gets
    // the length of the set drawn here.
    const float length = set->last_time();
    if (at_once) {
        if (m_step_depth < max_nested_steps)
            action_update(set);
        else
            engine::log::error("action '" + name +
                               "' restarts itself at once; its first step waits for the next frame");
    }
    return length;
}

float unit_ex::action_ex(const std::string& name, bool sound_companion, std::shared_ptr<skill> with_skill) {
    if (name.empty()) return 0.0f;
    std::vector<int> candidates;
    // One list serves as both own and shared, so here a unit's own sets take no precedence and all
    // are drawn by weight together.
    add_candidates(m_actions, name, candidates, candidates);
    if (candidates.empty()) return 0.0f;
    s_action_set* set = draw_set(candidates);
    set->m_skill = std::move(with_skill);
    set->rewind();
    // Played again while listed: it starts over in its one entry, stepped once a frame.
    if (std::find(m_action_ex_sets.begin(), m_action_ex_sets.end(), set) == m_action_ex_sets.end())
        m_action_ex_sets.push_back(set);
    const float length = set->last_time();
    // "hit" also starts "hit_sound" if there is one. The true flag stops the companion from
    // looking for a "hit_sound_sound", and its length does not count in the result.
    if (!sound_companion) action_ex(name + "_sound", true, nullptr);
    return length;
}

void unit_ex::action_update(s_action_set* set) {
    if (!set) return;
    // Nothing to play: a parallel set of event commands only leaves the list at the next pass.
    if (set->m_actions.empty()) {
        set->m_remove = true;
        return;
    }
    set->m_time += time().delta_time * set->m_speed;
    const auto count = static_cast<std::int32_t>(set->m_actions.size());
    ++m_step_depth;
    while (set->m_pos < count) {
        const s_action& next = set->m_actions[static_cast<std::size_t>(set->m_pos)];
        // The comparison is strict, so a command at time 0 runs only once the clock has moved. At
        // 0.02 s a frame and speed 2 the first step reaches 0.04: commands at 0 and 0.03 run, one
        // at 0.04 waits.
        if (!(set->m_time > next.m_time)) break;
        // Advanced before the command runs, because the command may rewind the set; advancing
        // afterwards would skip the first command of the new round.
        ++set->m_pos;
        action_update(next, *set);
    }
    --m_step_depth;
    if (set->m_pos >= count) set->m_remove = true;
}

void unit_ex::action_update(const std::string& line, std::int32_t skill_id, const std::string& skill_name) {
    action_update(read_line_command(line), skill_id, skill_name);
}

void unit_ex::action_update(const s_action& command, std::int32_t skill_id, const std::string& skill_name) {
    // A throwaway set that only carries the skill to the command; what the command does to the
    // set's position or time is lost on return.
    s_action_set temporary;
    if (m_data) {
        std::shared_ptr<skill> chosen;
        for (const auto& s : m_data->m_skills) {
            if (!s) continue;
            // A positive id decides alone, even if no skill has it; the name counts only without
            // an id. With neither, the current action's skill is used.
            if ((skill_id > 0 && s->m_id == skill_id) ||
                (skill_id <= 0 && !skill_name.empty() && s->m_name == skill_name)) {
                chosen = s;
                break;
            }
        }
        if (!chosen && skill_id <= 0 && skill_name.empty() && m_action_set) chosen = m_action_set->m_skill;
        temporary.m_skill = std::move(chosen);
    }
    action_update(command, temporary);
}

void unit_ex::action_update(const s_action& a, s_action_set& set) {
    const action_word* word = a.m_word ? a.m_word : action_words::find(a.m_type);
    if (word && word->run) word->run(*this, a, set);
}

void unit_ex::action_event(std::string_view event_id) {
    auto run_events = [&](s_action_set& set) {
        for (const s_action& a : set.m_actions_ex)
            if (a.m_event == event_id) action_update(a, set);
    };
    if (m_action_set) run_events(*m_action_set);
    // Walked by index with the size read anew each time: an event command may call action_ex,
    // which grows this list and would invalidate iterators.
    for (std::size_t i = 0; i < m_action_ex_sets.size(); ++i)
        if (s_action_set* set = m_action_ex_sets[i]) run_events(*set);
}

bool unit_ex::step_target() {
    s_action_set* set = m_action_set;
    if (!set) return false;
    if (!set->m_target_unit.empty()) {
        m_target_unit.assign(1, set->m_target_unit.front());
        set->m_target_unit.erase(set->m_target_unit.begin());
        return true;
    }
    for (auto i = static_cast<std::int32_t>(set->m_actions.size()) - 1; i >= 0; --i) {
        const s_action& a = set->m_actions[static_cast<std::size_t>(i)];
        if (a.m_type != "skill_end") continue;
        // Out of targets, the set jumps past its last "skill_end", forward only. With the marker
        // at index 4, time 1.2 and the position at 2, it goes on at index 5 with the clock at 1.2,
        // so later commands keep their spacing.
        if (set->m_pos < i) {
            set->m_pos = i + 1;
            set->m_time = a.m_time;
        }
        break;
    }
    return false;
}

}  // namespace game
