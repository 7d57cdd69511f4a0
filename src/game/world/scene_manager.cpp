#include "game/world/scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/sys.h"
#include "game/profile/player.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"

namespace game {

static const engine::register_component<scene_manager> registration{"scene_manager"};

void scene_manager::go_home() {}

// The map builder fills this in; until then no map is built.
void scene_manager::create_map(const s_t_map&, const std::string&, const std::string&) {}

void scene_manager::clear_all() {
    sys* root = sys::instance();
    if (!root) return;
    if (engine::object* objects = m_obj_root.get()) root->remove_child(*objects);
    root->clear_unit();
    clear_events();
    clear_rounds();
    const player* profile = root->m_player.get();
    if (unit_ex* hero = profile ? profile->m_unit.get() : nullptr)
        if (unit_player* control = hero->m_unit_player.get()) control->restart();
}

}  // namespace game
