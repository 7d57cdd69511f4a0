// The unit's references to the controllers, lamp and dress that sit above the unit record.
#include "game/units/ai/unit_ai.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_light.h"
#include "game/units/hero/unit_player.h"
#include "game/units/look/unit_dress.h"

namespace game {

void unit_ex::describe_links(engine::fields<unit_ex>& f) {
    f("m_unit_player", &unit_ex::m_unit_player)("m_light", &unit_ex::m_light)("m_ai", &unit_ex::m_ai)(
        "m_unit_dress", &unit_ex::m_unit_dress);
}

void unit_ex::find_controllers() {
    if (!m_ai) m_ai = owner().get_component<unit_ai>();
    if (!m_unit_player) m_unit_player = owner().get_component<unit_player>();
}

}  // namespace game
