// The AI controller: neutral until the AI is filled in. The gate and the bindings below are the
// least the hero's controller stands on.
#include "engine/assets/component_registry.h"
#include "game/core/sys.h"
#include "game/units/unit_ai.h"
#include "game/units/unit_ex.h"
#include "game/units/unit_move.h"

namespace game {

static const engine::register_component<unit_ai> ai_registration{"unit_ai"};

void ai_find_target::set_target_enmity(unit_ex*, float) {}
void unit_ai::release_skill(const std::string&) {}
void unit_ai::set_stun_time(float) {}
void unit_ai::add_uav(std::int32_t, std::int32_t) {}
void unit_ai::move_to_target() {}

void unit_ai::init() {
    m_unit = owner().get_component<unit_ex>();
    m_unit_move = owner().get_component<game::unit_move>();
}

bool unit_ai::activate() {
    const unit_ex* u = m_unit.get();
    const sys* root = sys::instance();
    if (!u || !u->m_activate || (root && root->m_game_pause)) return false;
    if (m_stun_time > 0.0f) return false;
    return !u->is_die();
}

void unit_ai::unit_move() {}
void unit_ai::stop_move(bool) {}
bool unit_ai::raycast(const engine::object&) { return false; }

}  // namespace game
