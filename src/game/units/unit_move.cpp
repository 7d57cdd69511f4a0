// The movement motor: neutral until the motor is filled in.
#include "engine/assets/component_registry.h"
#include "game/units/unit_move.h"

namespace game {

static const engine::register_component<unit_move> move_registration{"unit_move"};

void unit_move::blast(glm::vec3) {}
void unit_move::set_rotation(glm::quat) {}

void unit_move::set_rotation(glm::vec3 direction, bool now) {
    direction.y = 0.0f;
    if (!now || glm::length(direction) <= 0.01f) return;
    engine::transform& t = get_transform();
    t.look_at(t.position() + direction);
}

}  // namespace game
