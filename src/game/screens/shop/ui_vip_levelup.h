#pragma once
// The VIP level-up popup: the level before and the level reached, as "VIP" and the number.
#include <cstdint>

#include "engine/core/component.h"

namespace game {

class ui_vip_levelup : public engine::component {
public:
    // "pre/Text" and "now/Text" show the two levels; then it shows itself.
    void init(std::int32_t pre, std::int32_t now);

    std::int32_t m_pre = 0;
    std::int32_t m_now = 0;
};

}  // namespace game
