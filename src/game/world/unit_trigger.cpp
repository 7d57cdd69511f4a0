#include "game/world/unit_trigger.h"

#include "engine/core/object.h"
#include "game/units/hero/unit_create.h"
#include "game/units/hero/unit_player.h"

namespace game {

static const engine::register_component<unit_trigger> registration{"unit_trigger"};

void unit_trigger::on_trigger_enter(engine::component& other) {
    if (other.owner().get_component<unit_player>()) active();
}

void unit_trigger::active() {
    // Creating a unit may reach this trigger again: work from the list as it was.
    const std::vector<engine::weak<unit_create>> creates = std::move(m_unit_creates);
    m_unit_creates.clear();
    for (const auto& c : creates)
        if (unit_create* spawner = c.get(); spawner && !spawner->m_auto_create) spawner->create();
}

}  // namespace game
