#include "game/screens/story/ui_npc_talk.h"

#include "engine/assets/component_registry.h"

namespace game {

static const engine::register_component<ui_npc_talk> registration{"ui_npc_talk"};

}  // namespace game
