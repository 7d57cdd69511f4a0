#include "game/units/gune.h"

#include "game/units/unit_data.h"

namespace game {

bool gune::unlock() const {
    if (m_lock) return true;
    if (!m_t_gune || !m_unit_data) return false;
    return m_unit_data->get_gune_num(m_t_gune->m_id) >= m_t_gune->m_unlock;
}

// The rune kinds with effects of their own (thorns and the like) switch them on here.
void gune::action() {}

}  // namespace game
