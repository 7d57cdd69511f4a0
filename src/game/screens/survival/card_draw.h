#pragma once
// The card draws of a survival run: the level-up cards dealt between rounds and the cards of the
// card shop. A draw picks a card type by weight and then a card of that type; a slot draws until
// a legal card comes, at most `draw_bound` times. Each slot's candidates are gathered once, when
// the slot starts drawing: nothing a redraw looks at changes until the slot is filled.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/enums.h"
#include "game/data/tables/shop.h"

namespace game {

class unit_survival_mode;

// Draws a slot makes before it gives up on a legal card.
inline constexpr int draw_bound = 1000;
// Logged once by a slot that reached the bound.
inline constexpr std::string_view no_legal_card = "没有可抽取的卡牌！请检查表格和算法";

// The type of the first (type, weight) pair whose running weight passes a uniform draw below the
// total; `Buff` when none does (a total of 0).
std::int32_t draw_card_type(const std::vector<std::int32_t>& pairs);

// How many different cards of each kind a run may hold, and the highest level of a level card.
struct card_limits {
    std::int32_t skill = 4;
    std::int32_t buff = 2147483647;
    std::int32_t trap = 3;
    std::int32_t level_max = 5;
    // The limit of `type`; `other` for the types without one.
    std::int32_t of(std::int32_t type, std::int32_t other) const;
};

// One slot of a level-up deal under round row `part`.
class level_card_slot {
public:
    // `shown` holds the cards dealt before this slot; `owned` is the run's cards with counts.
    level_card_slot(const std::vector<s_t_exp_flop>& table, const s_t_exp_part& part,
                    const std::vector<std::pair<const s_t_exp_flop*, std::int32_t>>& owned,
                    const std::vector<const s_t_exp_flop*>& shown, const card_limits& limits);

    bool is_legal(const s_t_exp_flop* card) const;
    // One candidate, or null.
    const s_t_exp_flop* get_skill() const;
    // A legal card drawn within the bound; at the bound the line is logged once and a filler is
    // dealt (null when the table has none).
    const s_t_exp_flop* deal() const;
    // The owned count of `card`, 0 when not owned.
    std::int32_t count_of(const s_t_exp_flop* card) const;

private:
    const s_t_exp_flop* filler() const;
    bool shown(const s_t_exp_flop* card) const;

    const s_t_exp_part& m_part;
    const std::vector<const s_t_exp_flop*>& m_shown;
    card_limits m_limits;
    std::unordered_map<const s_t_exp_flop*, std::int32_t> m_counts;
    std::unordered_map<std::int32_t, std::int32_t> m_owned_of_type;
    std::unordered_map<std::int32_t, std::vector<const s_t_exp_flop*>> m_candidates;  // by type
    std::vector<const s_t_exp_flop*> m_fill_skill, m_fill_item;
    bool m_feasible = false;
};

// One slot of a shop deal under deal row `pro`.
class shop_card_slot {
public:
    // `shown` holds the cards in the other slots (null for an empty slot).
    shop_card_slot(const std::vector<s_t_shop_card>& table, const s_t_shop_card_pro& pro,
                   const std::vector<std::pair<std::int32_t, const s_t_shop_card*>>& owned,
                   const std::vector<const s_t_shop_card*>& shown, const card_limits& limits);

    bool is_legal(const s_t_shop_card* card) const;
    const s_t_shop_card* get_skill() const;
    // A legal card drawn within the bound; at the bound the line is logged once and the slot
    // stays empty (null).
    const s_t_shop_card* deal() const;

private:
    struct weighted {
        std::vector<const s_t_shop_card*> cards;
        std::int32_t total = 0;
    };
    const s_t_shop_card_pro& m_pro;
    const std::vector<std::pair<std::int32_t, const s_t_shop_card*>>& m_owned;
    const std::vector<const s_t_shop_card*>& m_shown;
    card_limits m_limits;
    std::unordered_map<std::int32_t, weighted> m_candidates;  // by type
};

}  // namespace game
