/*
 * Feeds game events to a locked costume and unlocks it once the goal in its table row is met.
 * complete_mission filters by the row's unlock type, hands the event to the subclass's take, and
 * calls complete when take reports the goal reached. The subclasses differ in what they remember
 * between events: nothing, one running count, or a count per id; the last two also store it in the
 * profile document.
 */
#include "game/profile/fashion.h"

#include "game/data/game_data.h"
#include "game/profile/goal_rules.h"
#include "game/profile/player.h"
#include "game/profile/xml_fields.h"

namespace game {

namespace {

std::vector<std::int32_t> value_ints(const s_t_fashion& row) {
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i < row.m_values.size(); ++i) out.push_back(row.get_value_int(static_cast<int>(i)));
    return out;
}

}  // namespace

const s_t_fashion* fashion_base::m_t_fashion() const { return game_data::instance().get_t_fashion(m_id); }

void fashion_base::complete_mission(e_fashion_unlock_type type, const std::vector<std::int32_t>& objs) {
    const s_t_fashion* row = m_t_fashion();
    // The type is checked before take runs, because take adds to the progress and an event of
    // another type must not count.
    if (!row || row->m_unlock_type != static_cast<std::int32_t>(type)) return;
    if (take(objs, *row)) complete();
}

// finish_goal takes the id by value, so its copy outlives this object, which the erase destroys.
// Nothing may touch a member after this call.
void fashion_base::complete() { finish_goal(m_owner.m_fashions_id, m_owner.m_fashions_count, m_id, "complete_fashion"); }

std::unique_ptr<fashion_base> fashion_base::create(player& owner, const s_t_fashion& row) {
    switch (static_cast<e_fashion_unlock_type>(row.m_unlock_type)) {
        case e_fashion_unlock_type::killunit_id:
        case e_fashion_unlock_type::level:
            return std::make_unique<fashion_target>(owner, row.m_id);
        case e_fashion_unlock_type::killunit_num:
            return std::make_unique<fashion_normal>(owner, row.m_id);
        case e_fashion_unlock_type::subres_num:
            return std::make_unique<fashion_killunit>(owner, row.m_id);
    }
    return nullptr;
}

bool fashion_target::take(const std::vector<std::int32_t>& objs, const s_t_fashion& row) {
    return event_value(objs, 0) == row.get_value_int(0);
}

bool fashion_normal::take(const std::vector<std::int32_t>& objs, const s_t_fashion& row) {
    // Amounts add up and may overshoot: with a goal of 10, events of 4 and 7 give 4, then 11,
    // which is reached.
    m_progress += event_value(objs, 0);
    return m_progress >= row.get_value_int(0);
}

void fashion_normal::save_progress(pugi::xml_node parent) const { save_count(parent, "fashion", m_id, m_progress); }

void fashion_normal::load_progress(const pugi::xml_node& e, xml_fields& f) { f.read(e, "count", m_progress); }

bool fashion_killunit::take(const std::vector<std::int32_t>& objs, const s_t_fashion& row) {
    return count_pairs(m_progress, objs, value_ints(row));
}

void fashion_killunit::save_progress(pugi::xml_node parent) const {
    save_pairs(parent, "fashion", m_id, m_progress);
}

void fashion_killunit::load_progress(const pugi::xml_node& e, xml_fields& f) { load_pairs(e, m_progress, f); }

}  // namespace game
