#include "game/ui/ui_tips.h"

#include "engine/assets/component_registry.h"

namespace game {

static const engine::register_component<ui_tips> registration{"ui_tips"};

void ui_tips::show_text(const std::string&) {}

}  // namespace game
