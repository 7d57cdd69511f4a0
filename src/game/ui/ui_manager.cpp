#include "game/ui/ui_manager.h"

#include "engine/core/log.h"

namespace game {

static const engine::register_component<ui_manager> registration{"ui_manager"};

bool ui_manager::show_login() {
    engine::object* screen = m_root ? m_root->child("ui_login") : nullptr;
    if (!screen) {
        engine::log::error("uiNameError ui_login");
        return false;
    }
    screen->set_active(true);
    return true;
}

std::string ui_manager::set_color(std::string_view value, std::string_view color_code) {
    return "<color=\"#" + std::string(color_code) + "\">" + std::string(value) + "</color>";
}

}  // namespace game
