/*
 * Counts kills against the unit and number pairs of a task row, with a counter, a text and a flag
 * for each pair at one shared index. A call walks the whole row even after a match, because the
 * result must cover every pair. restart() clears the three lists together, and the next count
 * grows them again from zero.
 */
#include "game/profile/task.h"

#include "engine/core/log.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"

namespace game {

void task::restart() {
    m_ints.clear();
    m_tips.clear();
    m_completes.clear();
}

bool task::is_die_complete(const std::string& id) {
    auto& data = game_data::instance();
    const std::vector<std::string>& values = m_t_task->m_values;
    bool result = true;
    for (std::size_t i = 0; i < values.size(); i += 2) {
        const std::string& unit = values[i];
        std::int32_t need = 1;
        // A lone unit needs one kill. In a longer row, a last unit without a number needs 0 and so
        // counts as reached at once.
        if (values.size() > 1) need = i + 1 < values.size() ? m_t_task->get_value_int(static_cast<int>(i + 1)) : 0;
        const std::size_t k = i / 2;
        if (m_ints.size() <= k) {
            m_ints.push_back(0);
            m_tips.emplace_back();
            m_completes.push_back(false);
        }
        if (m_ints[k] >= need) continue;  // reached: counter, text and flag stay
        if (unit == id) ++m_ints[k];
        const s_t_unit* row = data.get_t_unit(m_t_task->get_value_int(static_cast<int>(i)));
        // A pair naming no unit shows an empty name.
        const std::string text = data.get_t_language("t_settlement_tip_04") + (row ? row->m_name : std::string()) +
                                 "(" + std::to_string(m_ints[k]) + "/" + std::to_string(need) + ")";
        m_tips[k] = text;
        if (m_ints[k] < need)
            result = false;
        else
            m_completes[k] = true;
        if (unit == id)
            if (sys* root = sys::instance()) root->show_tip(text, "sound/ui/show_tip");
    }
    return result;
}

}  // namespace game
