/*
 * Keeps its object alive across scene loads and opens the handbook through the root's screen
 * manager; without a root or manager OpenHandbook does nothing.
 */
#include "game/ui/test.h"

#include "engine/assets/component_registry.h"
#include "engine/core/world.h"
#include "game/core/sys.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<test> registration{"test"};

void test::start() { get_world().keep_across_loads(owner()); }

void test::OpenHandbook() {
    sys* root = sys::instance();
    if (ui_manager* ui = root ? root->m_ui_manager.get() : nullptr) ui->show("ui_handbook");
}

}  // namespace game
