#pragma once
// A learned skill book of the player: attribute bonuses plus, optionally, one granted skill.
#include <memory>

#include "game/data/enums.h"
#include "game/data/tables/shop.h"

namespace game {

class skill;

class skill_book {
public:
    const s_t_skill_book* m_t_skill_book = nullptr;
    std::shared_ptr<skill> m_skill;  // made on first request

    // The sum of the row's amounts listed for the attribute; 0 without a row.
    float get_att(e_unit_attribute att) const;
    // The skill of the row's first skill id at its first level, kept; null when the row lists none.
    std::shared_ptr<skill> get_skill();
};

}  // namespace game
