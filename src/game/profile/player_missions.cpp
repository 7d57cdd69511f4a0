// The profile's open missions and costume unlocks, the events passed to them, the daily rebuild,
// the rewards taken and the kill credit of an enemy's death.
#include "engine/core/log.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

// Every open entry gets the event, last to first; each is looked up again, since one that
// completes takes itself out of `open`.
template <class Open, class Type>
void pass_event(Open& open, Type type, const std::vector<std::int32_t>& objs) {
    // The ids are copied first because an entry may erase itself during its call, which would
    // break a loop over the map itself. With 3, 7 and 9 open, 9 may vanish while 7 and 3 still get
    // the event. An id opened during the pass is not in the copy and waits for the next event.
    std::vector<std::int32_t> ids;
    ids.reserve(open.size());
    for (const auto& [id, progress] : open) ids.push_back(id);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        if (auto found = open.find(*it); found != open.end()) found->second->complete_mission(type, objs);
}

// The row's dynamic type tells daily from lasting missions. An id without a row counts as not
// daily, so init_missions_daily leaves it in its lists.
bool is_daily_row(std::int32_t id) {
    return dynamic_cast<const s_t_mission_daily*>(game_data::instance().get_t_mission(id)) != nullptr;
}

}  // namespace

void player::init_missions() {
    auto add = [this](const s_t_mission& row) {
        // The lasting table is read before the daily one, so if both hold id 100 the lasting
        // mission is opened.
        if (m_mission_count.contains(row.m_id)) {
            engine::log::error("profile: mission " + std::to_string(row.m_id) + " is open twice; the first is kept");
            return;
        }
        // create may give nothing for a row, and such a mission is simply not opened.
        if (auto m = mission_base::create(*this, row)) m_mission_count.emplace(row.m_id, std::move(m));
    };
    auto& data = game_data::instance();
    for (const s_t_mission& row : data.m_mission) add(row);
    for (const s_t_mission_daily& row : data.m_mission_daily) add(row);
}

void player::init_fashions() {
    for (const s_t_fashion& row : game_data::instance().m_fashion)
        if (auto f = fashion_base::create(*this, row)) m_fashions_count.emplace(row.m_id, std::move(f));
}

void player::complete_mission(e_mission_type type, const std::vector<std::int32_t>& objs) {
    pass_event(m_mission_count, type, objs);
}

void player::complete_mission(e_fashion_unlock_type type, const std::vector<std::int32_t>& objs) {
    pass_event(m_fashions_count, type, objs);
}

void player::init_missions_daily() {
    std::vector<std::int32_t> open;
    for (const auto& [id, m] : m_mission_count) open.push_back(id);
    // Same precaution as in pass_event: the ids are copied and looked up again, as reset_day may
    // change the map.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (auto found = m_mission_count.find(*it); found != m_mission_count.end()) found->second->reset_day();
    // Daily ids leave both lists, so a finished daily mission whose reward was not taken loses it
    // here. Lasting missions stay.
    std::erase_if(m_mission_complete, is_daily_row);
    std::erase_if(m_mission_record, is_daily_row);
    // Replaces a daily mission that is still open and reopens a finished one, so progress starts
    // over in both cases.
    for (const s_t_mission_daily& row : game_data::instance().m_mission_daily)
        if (auto m = mission_base::create(*this, row)) m_mission_count.insert_or_assign(row.m_id, std::move(m));
}

bool player::get_mission_reward(std::int32_t mission_id) {
    const auto it = std::find(m_mission_complete.begin(), m_mission_complete.end(), mission_id);
    if (it == m_mission_complete.end()) {
        engine::log::error("no mission_" + std::to_string(mission_id));
        return false;
    }
    // The id moves from the finished list to the rewarded one, so a second request for the same
    // reward fails.
    m_mission_complete.erase(it);
    m_mission_record.push_back(mission_id);
    return true;
}

std::int32_t player::fashion_progress(std::int32_t fashion_id) const {
    // Also 0 for an entry that is no longer open, so 0 does not mean the costume is still locked.
    const auto it = m_fashions_count.find(fashion_id);
    return it == m_fashions_count.end() ? 0 : it->second->progress();
}

void player::kill_enemy_id(std::int32_t unit_id) {
    complete_mission(e_mission_type::kill_unit, {unit_id, 1});
    complete_mission(e_fashion_unlock_type::killunit_id, {unit_id});
    complete_mission(e_fashion_unlock_type::killunit_num, {1});
    sys* root = sys::instance();
    const s_t_map* map = root ? root->current_map() : nullptr;
    if (!map) return;
    for (const s_t_main_chapter& row : game_data::instance().m_main_chapter) {
        // The row must be the very map being played, compared by address, and the dead unit must
        // be its target.
        if (static_cast<const s_t_map*>(&row) != map || row.m_target != unit_id) continue;
        // Replaying an earlier map leaves the chapter alone: at 5, clearing row 5 changes nothing
        // and clearing row 6 makes it 6. The mission event and the win screen follow either way.
        if (m_main_chapter_id < row.m_id) ++m_main_chapter_id;
        complete_mission(e_mission_type::clear_map, {1});
        if (ui_manager* ui = root->m_ui_manager.get()) ui->show_win();
        post_message("clear_map");
        return;
    }
}

}  // namespace game
