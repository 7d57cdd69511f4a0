/*
 * Tracks coins, the total spent and level changes, limiting coin sums to the 32-bit range instead
 * of letting them wrap.
 */
#include "game/profile/unit_survival_mode.h"

#include <algorithm>
#include <limits>

#include "game/core/cmessage_center.h"

namespace game {

namespace {

std::int32_t saturated(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void unit_survival_mode::set_coins(std::int32_t value) {
    // Only a drop counts as spending: going from 100 to 70 adds 30 to m_cost_coins, and a rise
    // leaves it alone.
    if (value < _coins)
        m_cost_coins = saturated(std::int64_t{m_cost_coins} + (std::int64_t{_coins} - value));
    _coins = value;
    post_message("update_coins");
}

void unit_survival_mode::add_coins(std::int32_t count) { set_coins(saturated(std::int64_t{_coins} + count)); }

// Reading moves the mark: from 4 to 6 it reports 4 and 6, then 6 and 6 on the next call.
std::int32_t unit_survival_mode::get_level2(std::int32_t& level1) {
    level1 = m_pre_level;
    m_pre_level = m_level;
    return m_level;
}

}  // namespace game
