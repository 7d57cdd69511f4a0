/*
 * Counts are asked of the unit's record on each call, so unlocking follows equipment changes
 * unless m_lock forces it.
 */
#include "game/units/core/gune.h"

#include "game/units/core/unit_data.h"

namespace game {

int gune::get_num() const { return m_t_gune && m_unit_data ? m_unit_data->get_gune_num(m_t_gune->m_id) : 0; }

bool gune::unlock() const {
    if (m_lock) return true;
    return m_t_gune && m_unit_data && get_num() >= m_t_gune->m_unlock;
}

}  // namespace game
