#include "game/screens/survival/ui_select_card.h"

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<ui_select_card> registration{"ui_select_card"};

void ui_select_card::show(std::int32_t level) {
    m_level = level;
    owner().set_active(true);
}

void ui_manager::show_select_card(std::int32_t level) {
    if (auto* cards = opener<ui_select_card>("ui_others/ui_select_card")) cards->show(level);
}

}  // namespace game
