// The AI controller: neutral until the AI is filled in.
#include "engine/assets/component_registry.h"
#include "game/units/unit_ai.h"

namespace game {

static const engine::register_component<unit_ai> ai_registration{"unit_ai"};

void ai_find_target::set_target_enmity(unit_ex*, float) {}
void unit_ai::release_skill(const std::string&) {}
void unit_ai::set_stun_time(float) {}
void unit_ai::add_uav(std::int32_t, std::int32_t) {}
void unit_ai::move_to_target() {}
void unit_ai::stop_move(bool) {}

}  // namespace game
