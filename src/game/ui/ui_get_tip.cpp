/*
 * Keeps the four strings in its fields, then switches the popup on, so they are in place when it
 * activates; the sound comes last and is skipped when there is no root.
 */
#include "game/ui/ui_get_tip.h"

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "game/core/sys.h"

namespace game {

static const engine::register_component<ui_get_tip> registration{"ui_get_tip"};

void ui_get_tip::init(const std::string& title, const std::string& icon, const std::string& name,
                      const std::string& des) {
    m_title = title;
    m_icon = icon;
    m_name = name;
    m_des = des;
    owner().set_active(true);
    if (sys* root = sys::instance()) root->play_sound("sound/ui/get_tip");
}

}  // namespace game
