/*
 * Opens the pointing icon on an object found by its path under the UI root and remembers that
 * object through a weak handle.
 */
#include "game/screens/popups/popup_shells.h"

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<pointicon> pointicon_registration{"pointicon"};

void pointicon::point(engine::object& target) {
    m_target = &target;
    owner().set_active(true);
}

// The target is looked up first, so an unknown path never opens the icon.
void ui_manager::point(const std::string& path) {
    engine::object* target = m_root ? m_root->find(path) : nullptr;
    if (!target) return;
    if (auto* icon = opener<pointicon>("ui_others/pointicon")) icon->point(*target);
}

}  // namespace game
