#pragma once
// An item instance: a row of the item table, where it lies, and for equipment its rolled piece.
#include <cstdint>
#include <memory>

#include "game/data/enums.h"
#include "game/data/tables/items.h"
#include "game/data/tables/units.h"

namespace game {

// The rolled part of an equipment item.
class equip {
public:
    std::int32_t m_star = 0;
    std::int32_t m_level = 0;
    const s_t_gune* m_t_gune = nullptr;  // the rune the piece carries, if any

    // The piece's value of one attribute at a level and star (0, 0: as worn).
    float get_att(e_unit_attribute att, std::int32_t level, std::int32_t star) const;
};

class item {
public:
    std::int32_t m_id = 0;
    const s_t_item* m_t_item = nullptr;
    std::int32_t m_pos = 0;  // the slot or bag position it lies in
    std::shared_ptr<equip> m_equip;
};

}  // namespace game
