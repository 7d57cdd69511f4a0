#include "game/screens/story/ui_npc_talk.h"

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<ui_npc_talk> registration{"ui_npc_talk"};

void ui_npc_talk::Init(std::int32_t id) {
    m_npc_id = id;
    owner().set_active(true);
}

void ui_manager::show_npc_talk(std::int32_t npc_id) {
    if (auto* talk = opener<ui_npc_talk>("ui_others/ui_npc_talk")) talk->Init(npc_id);
}

}  // namespace game
