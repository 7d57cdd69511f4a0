#pragma once
// The VIP level-up popup. Its body (the new level's privileges) comes with the VIP screens; for
// now it keeps the levels it was given and shows itself.
#include <cstdint>

#include "engine/core/component.h"

namespace game {

class ui_vip_levelup : public engine::component {
public:
    void init(std::int32_t pre, std::int32_t now);

    std::int32_t m_pre = 0;
    std::int32_t m_now = 0;
};

}  // namespace game
