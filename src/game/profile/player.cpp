#include "game/profile/player.h"

#include "engine/assets/component_registry.h"
#include "game/units/unit_ex.h"

namespace game {

static const engine::register_component<player> registration{"player"};

// The profile document (resources, bag, missions...) is written here once it exists.
void player::save() {}
// Until profiles are saved there is none to read back; every run starts as a first run.
bool player::load() { return false; }
void player::init_first() {}
bool player::has_unit() const { return static_cast<bool>(m_unit); }

}  // namespace game
