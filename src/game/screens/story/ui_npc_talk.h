#pragma once
// The NPC talk panel ("ui_others/ui_npc_talk"), opened through ui_manager.show_npc_talk.
#include <cstdint>

#include "engine/core/component.h"

namespace game {

class ui_npc_talk : public engine::component {
public:
    // Keeps the unit-table id of the NPC the panel is opened for and shows the panel; whether it
    // opens at all, and filling the portrait, the line and the option buttons, come with the
    // panel's widgets.
    void Init(std::int32_t id);

    std::int32_t m_npc_id = 0;
};

}  // namespace game
