// Controller and motor operations that action scripts call; the AI, player-control and motor
// systems fill these in.
#include "engine/assets/component_registry.h"
#include "game/combat/unit_ai.h"
#include "game/combat/unit_move.h"
#include "game/combat/unit_player.h"

namespace game {

static const engine::register_component<unit_ai> ai_registration{"unit_ai"};
static const engine::register_component<unit_player> player_registration{"unit_player"};
static const engine::register_component<unit_move> move_registration{"unit_move"};

void unit_ai::release_skill(const std::string&) {}
void unit_ai::set_stun_time(float) {}
void unit_ai::add_uav(std::int32_t, std::int32_t) {}
void unit_ai::move_to_target() {}
void unit_player::reset_recovery() {}
void unit_player::put_weapon() {}
void unit_player::hide_weapon() {}
void unit_player::out_weapon() {}
void unit_player::attack_dodge() {}
void unit_player::activate_interact_completed() {}
void unit_move::blast(glm::vec3) {}
void unit_move::set_rotation(glm::quat) {}

}  // namespace game
