#pragma once
// A buff or debuff carried by a unit.
#include <cstdint>

#include "game/data/enums.h"
#include "game/data/tables/units.h"

namespace game {

class buffer {
public:
    std::int32_t m_id = 0;
    std::int32_t m_level = 0;
    const s_t_buffer* m_t_buffer = nullptr;

    bool is_end() const;
    // Flat amount (type 11 rows) and factor (type 4 rows) for an attribute.
    float get_att(e_unit_attribute att) const;
    float get_att_pe(e_unit_attribute att) const;
};

}  // namespace game
