#include "game/ui/ui_guide.h"

#include "engine/assets/component_registry.h"

namespace game {

static const engine::register_component<ui_guide> registration{"ui_guide"};

void ui_guide::show(const std::string&) {}

}  // namespace game
