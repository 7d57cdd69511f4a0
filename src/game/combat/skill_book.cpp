/*
 * Reads a book's table row for two things: attribute bonuses, summed afresh on each call, and a
 * granted skill, built once and shared afterwards.
 */
#include "game/combat/skill_book.h"

#include <algorithm>

#include "game/combat/skill.h"
#include "game/combat/skill_manager.h"

namespace game {

float skill_book::get_att(e_unit_attribute att) const {
    if (!m_t_skill_book) return 0.0f;
    const auto& types = m_t_skill_book->m_att_type;
    const auto& values = m_t_skill_book->m_att_value;
    float sum = 0.0f;
    // The shorter list sets the bound: types {3, 5, 3} with values {10, 20} give 10 for type 3.
    for (std::size_t i = 0; i < std::min(types.size(), values.size()); ++i)
        if (types[i] == static_cast<std::int32_t>(att)) sum += values[i];
    return sum;
}

std::shared_ptr<skill> skill_book::get_skill() {
    if (m_skill || !m_t_skill_book || m_t_skill_book->m_skill_id.empty()) return m_skill;
    const auto& levels = m_t_skill_book->m_skill_level;
    m_skill = skill_manager::create_skill(m_t_skill_book->m_skill_id.front(), levels.empty() ? 0 : levels.front());
    return m_skill;
}

}  // namespace game
