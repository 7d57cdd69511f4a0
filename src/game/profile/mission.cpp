/*
 * Feeds game events to open missions and closes those that reach their goal. complete_mission
 * filters by type and lock, the subclass's take updates its progress and judges the goal, and
 * complete hands over to finish_goal. The row is looked up by id on each use, so a mission stores
 * only its id and progress.
 */
#include "game/profile/mission.h"

#include "game/data/game_data.h"
#include "game/profile/goal_rules.h"
#include "game/profile/player.h"
#include "game/profile/xml_fields.h"

namespace game {

const s_t_mission* mission_base::m_t_mission() const { return game_data::instance().get_t_mission(m_id); }

// A missing row gives false, since dynamic_cast of null is null.
bool mission_base::is_daily() const { return dynamic_cast<const s_t_mission_daily*>(m_t_mission()) != nullptr; }

void mission_base::complete_mission(e_mission_type type, const std::vector<std::int32_t>& objs) {
    const s_t_mission* row = m_t_mission();
    if (!row || row->m_mission_type != static_cast<std::int32_t>(type) || !row->is_unlock(m_owner)) return;
    // Has to stay the last step: complete destroys this object, so no member may be touched
    // afterwards.
    if (take(objs, *row)) complete();
}

void mission_base::complete() { finish_goal(m_owner.m_mission_complete, m_owner.m_mission_count, m_id, "complete_mission"); }

void mission_base::reset_day() {
    // The erase destroys this object as well, so a caller looping over the open missions must not
    // keep an iterator to it.
    if (is_daily()) m_owner.m_mission_count.erase(m_id);
}

std::unique_ptr<mission_base> mission_base::create(player& owner, const s_t_mission& row) {
    const std::int32_t type = row.m_mission_type;
    // Tested before the 1 to 19 range, which also covers 12, 13 and 14 and would make them plain
    // counters.
    if (type == 14) return std::make_unique<mission_killunit>(owner, row.m_id);
    if (type == 0 || type == 12 || type == 13) return std::make_unique<mission_target>(owner, row.m_id);
    if (type >= 1 && type <= 19) return std::make_unique<mission_normal>(owner, row.m_id);
    return nullptr;
}

bool mission_target::take(const std::vector<std::int32_t>& objs, const s_t_mission& row) {
    return event_value(objs, 0) == row.m_value;
}

bool mission_normal::take(const std::vector<std::int32_t>& objs, const s_t_mission& row) {
    m_progress += event_value(objs, 0);
    // Overshooting counts: with a goal of 5, events of 2, 2 and 3 finish at 7.
    return m_progress >= row.m_value;
}

void mission_normal::save_progress(pugi::xml_node parent) const { save_count(parent, "mission", m_id, m_progress); }

void mission_normal::load_progress(const pugi::xml_node& e, xml_fields& f) { f.read(e, "count", m_progress); }

bool mission_killunit::take(const std::vector<std::int32_t>& objs, const s_t_mission& row) {
    return count_pairs(m_progress, objs, row.m_value_ex);
}

void mission_killunit::save_progress(pugi::xml_node parent) const {
    save_pairs(parent, "mission", m_id, m_progress);
}

void mission_killunit::load_progress(const pugi::xml_node& e, xml_fields& f) { load_pairs(e, m_progress, f); }

}  // namespace game
