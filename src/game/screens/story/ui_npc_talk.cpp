#include "game/screens/story/ui_npc_talk.h"

#include "engine/assets/component_registry.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<ui_npc_talk> registration{"ui_npc_talk"};

void ui_manager::show_npc_talk(std::int32_t npc_id) {
    if (engine::object* panel = switch_on("ui_others/ui_npc_talk"))
        if (auto* talk = panel->get_component<ui_npc_talk>()) talk->Init(npc_id);
}

}  // namespace game
