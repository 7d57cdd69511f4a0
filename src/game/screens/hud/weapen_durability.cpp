/*
 * Turns elapsed time into a fraction from 0 to 1 that drives the fill image, the "sub" marker and
 * the percentage text. The bool in the message switches the owner on or off, and switching it on
 * runs reset, so each showing counts from zero. When the time is up, update restores the
 * durability, plays a sound, shows the end effect and switches the owner off.
 */
#include "game/screens/hud/weapen_durability.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/data/number_format.h"
#include "game/profile/player.h"
#include "game/ui/widget_paths.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace game {

static const engine::register_component<weapen_durability> registration{"weapen_durability"};

namespace {

constexpr float effect_end_seconds = 5.0f;
constexpr int recovered_sound = 116;

// Milliseconds; a missing entry gives 0, which update treats as already finished.
float recovery_ms() {
    const auto& c = game_data::instance().m_const;
    const auto it = c.find("recovery_durable_time");
    return it == c.end() ? 0.0f : it->second;
}

}  // namespace

void weapen_durability::start() {
    if (const sys* root = sys::instance())
        if (const player* profile = root->m_player.get()) m_player = profile->m_unit;
}

void weapen_durability::message(s_message& msg) {
    if (msg.m_type == "set_defense_tip" && !msg.m_bools.empty()) owner().set_active(msg.m_bools[0]);
}

void weapen_durability::reset() {
    m_time = 0.0f;
    if (engine::image* fill = m_slider.get()) fill->set_fill_amount(0.0f);
    if (engine::object* effect = m_effect_end.get()) effect->set_active(false);
}

void weapen_durability::update() {
    if (!m_player) start();  // started before the hero: bound once it is there
    m_time += time().delta_time;
    const float total = recovery_ms();
    // The tables refuse a time of zero; without one the weapon is whole at once.
    const float fill = total > 0.0f ? std::min(m_time * 1000.0f / total, 1.0f) : 1.0f;
    // With a total of 4000, one second gives 1000 / 4000 = 0.25; between marker ends of -100 and
    // 100 that puts "sub" at -50.
    if (engine::image* slider = m_slider.get()) slider->set_fill_amount(fill);
    if (engine::object* sub = owner().child("sub"))
        if (auto* r = sub->get_component<engine::rect>()) r->set_anchored_position({m_sub_min + fill * (m_sub_max - m_sub_min), 0.0f});
    set_child_text(owner(), "text", game_data::instance().get_t_language("t_localization_431", *format_number(fill, "P0")));
    if (m_time * 1000.0f < total) return;
    if (unit_ex* hero = m_player.get(); hero && hero->m_data) hero->m_data->set_durability_per(1.0f);
    if (sys* root = sys::instance()) root->play_sound(recovered_sound);
    engine::object* effect = m_effect_end.get();
    if (effect) effect->set_active(true);
    // Ends the updates, so the refill and the sound do not repeat on the next frame.
    owner().set_active(false);
    // The delayed call holds the effect weakly, because it may be destroyed during the wait.
    if (cmessage_center* bus = cmessage_center::instance())
        bus->add_delay_action("hide_break_effect", effect_end_seconds, [handle = engine::weak<engine::object>(effect)] {
            if (engine::object* e = handle.get()) e->set_active(false);
        });
}

}  // namespace game
