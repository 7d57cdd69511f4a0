// The movement motor: neutral until the motor is filled in.
#include "engine/assets/component_registry.h"
#include "game/units/unit_move.h"

namespace game {

static const engine::register_component<unit_move> move_registration{"unit_move"};

void unit_move::blast(glm::vec3) {}
void unit_move::set_rotation(glm::quat) {}

}  // namespace game
