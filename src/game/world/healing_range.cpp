/*
 * Turns trigger contacts into timed heals. Entering sets the countdown to m_time, and each stay
 * call takes one fixed step off it; at zero or below the spot restarts it, heals through the
 * hero's unit_data, then shows the text and the effect. The countdown belongs to the spot, not to
 * the hero, and contacts that hero_in() turns away leave it alone.
 */
#include "game/world/healing_range.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/floating_text_display.h"
#include "game/core/sys.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"

namespace game {

static const engine::register_component<healing_range> registration{"healing_range"};

namespace {

unit_ex* hero_in(engine::component& other) {
    return other.owner().get_component<unit_player>() ? other.owner().get_component<unit_ex>() : nullptr;
}

}  // namespace

void healing_range::on_trigger_enter(engine::component& other) {
    if (hero_in(other)) time = m_time;
}

void healing_range::on_trigger_stay(engine::component& other) {
    unit_ex* hero = hero_in(other);
    if (!hero || !hero->m_data) return;
    time -= get_world().time().fixed_delta_time;  // stay arrives once a fixed step
    if (time > 0.0f) return;
    time = m_time;
    unit_data& d = *hero->m_data;
    if (m_type == heal_type::Fixed)
        d.add_hp(m_value);
    else
        d.add_hp_per(m_value);
    // The Percent value is a fraction: 0.25 with 200 maximum hit points shows 50. The cast drops
    // decimals, so 12.9 shows as 12.
    const float amount =
        m_type == heal_type::Fixed ? m_value : m_value * d.get_att(e_unit_attribute::e_max_hp);
    if (sys* root = sys::instance())
        if (engine::floating_text_display* text = root->m_damage_text_manager.get())
            text->show(std::to_string(static_cast<int>(amount)), "green", hero->owner());
    hero->show_effect_object("recover_hp_effect", true);
}

}  // namespace game
