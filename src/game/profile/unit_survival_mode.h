#pragma once
// The state of one survival run, held by the hero's controller: run level and experience, the
// level-up cards picked, the shop cards bought, coins and traps. Nothing of it is saved. The
// rules that act on the hero are defined beside the survival code (survival/unit_survival_mode.cpp).
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "game/data/enums.h"
#include "game/data/tables/shop.h"

namespace game {

class skill;
class unit_ex;

class unit_survival_mode {
public:
    // Highest count of one level card; reaching it completes a mission event.
    static constexpr std::int32_t LEVEL_MAX = 5;

    // The start state alone, without touching a hero.
    unit_survival_mode() = default;
    // A new run for `hero`: its skill list becomes its unit row's skills at level 0 (no skill
    // books), the first of them its basic attack; posts "reset_survival".
    explicit unit_survival_mode(unit_ex& hero);

    std::int32_t m_level = 1;
    std::int32_t m_exp = 0;  // gathered toward the next level
    std::int32_t m_pre_level = 1;
    std::map<e_unit_attribute, float> m_att_buff_fiexd;  // the run's fixed attribute bonuses
    // Level-up cards in the order first picked, each with its count.
    std::vector<std::pair<const s_t_exp_flop*, std::int32_t>> m_card;
    std::int32_t m_cost_coins = 0;  // every decrease of the coins, summed
    // Shop cards owned, one per card line (`m_uid`) in the order the lines were first bought,
    // each with the row of the last quality bought.
    std::vector<std::pair<std::int32_t, const s_t_shop_card*>> m_shop_card;
    std::int32_t m_buy_num = 0;
    std::int32_t m_reset_num = 0;
    std::map<std::int32_t, std::int32_t> m_unlockid;  // trap id -> level
    std::int32_t m_trap_num = 0;                      // traps standing

    std::int32_t m_coins() const { return _coins; }
    // Stores the coins; a fall is added to `m_cost_coins`. Posts "update_coins".
    void set_coins(std::int32_t value);
    // Adds a count (saturating at the int limits) through `set_coins`.
    void add_coins(std::int32_t count);

    // Returns the run level and gives the level last asked about through `level1`.
    std::int32_t get_level2(std::int32_t& level1);

    // Experience toward the next levels; each level gained heals by its row. Always posts "add_exp".
    void add_exp(std::int32_t value);
    // A picked level-up card: counted and applied; posts "restart_ui_skill".
    void add_flop(const s_t_exp_flop& flop);
    // A bought shop card: kept under its line and applied; posts "restart_ui_skill".
    void add_shop_card(const s_t_shop_card& flop);
    // The hero's build-number attribute, truncated.
    std::int32_t m_trap_limit() const;
    bool can_build() const { return m_trap_num < m_trap_limit(); }
    // One of the run's placed traps died or went: one fewer standing, never below 0.
    void trap_gone() { m_trap_num = m_trap_num > 0 ? m_trap_num - 1 : 0; }

    // The run's skills go with it: the hero's list becomes a new empty one.
    void reset(std::vector<std::shared_ptr<skill>>& hero_skills) const { hero_skills = {}; }

private:
    std::int32_t _coins = 0;
};

}  // namespace game
