/*
 * Fills the VIP level-up popup and opens it: the manager finds the component on its popup object,
 * and init() stores both levels, writes them as text and then activates the owner.
 */
#include "game/screens/shop/ui_vip_levelup.h"

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_vip_levelup> registration{"ui_vip_levelup"};

void ui_vip_levelup::init(std::int32_t pre, std::int32_t now) {
    m_pre = pre;
    m_now = now;
    set_child_text(owner(), "pre/Text", "VIP" + std::to_string(pre));
    set_child_text(owner(), "now/Text", "VIP" + std::to_string(now));
    owner().set_active(true);
}

void ui_manager::show_vip_levelup(std::int32_t pre, std::int32_t now) {
    engine::object* popup = m_vip_levelup.get();
    auto* levelup = popup ? popup->get_component<ui_vip_levelup>() : nullptr;
    // One test covers both a missing popup and a popup without the component.
    if (!levelup) {
        engine::log::error("uiNameError m_vip_levelup");
        return;
    }
    levelup->init(pre, now);
}

}  // namespace game
