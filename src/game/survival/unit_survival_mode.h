#pragma once
// The state of one survival run, held by the hero's controller.
#include <cstdint>
#include <map>

#include "game/data/enums.h"

namespace game {

class unit_survival_mode {
public:
    std::int32_t m_coins = 0;
    std::int32_t m_trap_num = 0;
    std::map<e_unit_attribute, float> m_att_buff_fiexd;  // the run's fixed attribute bonuses
};

}  // namespace game
