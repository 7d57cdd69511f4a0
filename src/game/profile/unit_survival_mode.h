#pragma once
// The state of one survival run, held by the hero's controller.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/data/enums.h"
#include "game/data/tables/shop.h"

namespace game {

class skill;

class unit_survival_mode {
public:
    std::int32_t m_coins = 0;
    std::int32_t m_cost_coins = 0;  // coins spent this run
    std::int32_t m_trap_num = 0;
    std::map<e_unit_attribute, float> m_att_buff_fiexd;  // the run's fixed attribute bonuses
    std::map<std::int32_t, const s_t_shop_card*> m_shop_card;  // card id -> row
    std::map<const s_t_exp_flop*, std::int32_t> m_card;        // level-up card -> level

    // The run's skills go with it: the hero's list becomes a new empty one.
    void reset(std::vector<std::shared_ptr<skill>>& hero_skills) const { hero_skills = {}; }
};

}  // namespace game
