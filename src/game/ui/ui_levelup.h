#pragma once
// The level-up popup. Its level rewards come with the reward screens; it shows the new level.
#include <cstdint>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace game {

class ui_levelup : public engine::component {
public:
    static void describe(engine::fields<ui_levelup>& f) { f("m_level_text", &ui_levelup::m_level_text); }

    // Switches the popup on for a rise from `pre` to `now`, with the level-up sound.
    void init(std::int32_t pre, std::int32_t now);

    engine::weak<engine::text> m_level_text;
    std::int32_t m_pre = 0;
    std::int32_t m_now = 0;
};

}  // namespace game
