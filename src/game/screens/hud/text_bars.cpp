/*
 * Draws three bars of one unit's values. In each class start finds the child widgets and resets
 * the remembered value; update then reads the unit's record and redraws fill and text only when
 * the value or its maximum has changed. The hit point bar adds a trail that also moves between
 * changes, and it and the durability bar put a flash marker near the end of the value. Without a
 * bound unit update returns early and the widgets keep their last look.
 */
#include "game/screens/hud/text_bars.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "game/data/number_format.h"
#include "game/ui/tweens.h"
#include "game/ui/widget_paths.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"

namespace game {

static const engine::register_component<ui_hp_prg> hp_registration{"ui_hp_prg"};
static const engine::register_component<ui_mp_prg> mp_registration{"ui_mp_prg"};
static const engine::register_component<ui_durability_prg> durability_registration{"ui_durability_prg"};

namespace {

unit_data* record_of(const engine::weak<unit_ex>& unit) {
    unit_ex* u = unit.get();
    return u ? u->m_data.get() : nullptr;
}

// "now/max", each without decimals.
std::string value_text(float now, float max) {
    return *format_number(now, "F0") + "/" + *format_number(max, "F0");
}

float width_of(const engine::object* o) {
    const engine::rect* r = o ? o->get_component<engine::rect>() : nullptr;
    return r ? r->rect_in_parent().size.x : 0.0f;
}

// Puts the marker at x on its bar, shows it and restarts its flash.
void flash_at(engine::object* marker, float x) {
    if (!marker) return;
    if (auto* r = marker->get_component<engine::rect>()) r->set_anchored_position({x, 0.0f});
    marker->set_active(true);
    restart_tweens(*marker);
}

void set_fill(engine::object& o, const char* path, float amount) {
    if (auto* fill = child_widget<engine::image>(o, path)) fill->set_fill_amount(amount);
}

}  // namespace

// ---- Hit points ------------------------------------------------------------------------------

float ui_hp_prg::e_max_hp() const {
    unit_data* d = record_of(m_unit);
    return d ? d->get_att(e_unit_attribute::e_max_hp) : 0.0f;
}

float ui_hp_prg::e_now_hp() const {
    const unit_data* d = record_of(m_unit);
    return d ? d->get_hp() : 0.0f;
}

void ui_hp_prg::start() {
    m_prg = child_widget<engine::image>(owner(), "hp/prg");
    m_text = child_widget<engine::text>(owner(), "text");
    m_red_hp = e_now_hp();
    // Starting from 0 makes a first reading above 0 look like a gain; m_init keeps update from
    // treating it as one and calling reset_red.
    m_hp = 0.0f;
}

void ui_hp_prg::reset_red() {
    // The trail goes to the maximum, not to the current value, so after a gain it falls from the
    // full bar.
    m_red_hp = e_max_hp();
    _sub_hp = 0.0f;
}

void ui_hp_prg::update() {
    if (!record_of(m_unit)) return;
    for (const char* hidden : {"hp/back1", "num"})
        if (engine::object* o = owner().find(hidden)) o->set_active(false);
    const float hp = e_now_hp();
    const float max = e_max_hp();
    const float dt = time().delta_time;
    if (hp != m_hp || max != m_max_hp) {
        if (hp > m_hp && !m_init) {
            reset_red();
            m_hp = hp;
        }
        if (engine::image* fill = m_prg.get()) fill->set_fill_amount(fill_ratio(hp, max));
        if (engine::text* t = m_text.get()) t->set_text(value_text(hp, max));
        // Equality counts: a gain has just set m_hp to hp, and a change of the maximum alone
        // leaves them equal, so both also set a step and shake. Going from 50 to 70 of 100 puts
        // the trail at 100 and gives a gap of 30.
        if (m_hp >= hp) {
            float gap = m_red_hp - hp;
            // The hero's own bar keeps only a short trail.
            const unit_ex* u = m_unit.get();
            // u needs no null check, as record_of found the unit at the top. With a maximum of 500
            // a larger gap is cut to 10, so the trail restarts at hp + 10.
            if (fill_ratio(gap, max) > 0.02f && u->m_unit_player) {
                gap = 0.02f * max;
                m_red_hp = hp + gap;
            }
            if (m_red_speed > 0.0f) _sub_hp = std::max(_sub_hp, gap * dt / m_red_speed);
            shake();
        }
        m_max_hp = max;
        m_hp = hp;
    }
    if (m_hp < m_red_hp) m_red_hp -= _sub_hp;
    set_fill(owner(), "hp/back", fill_ratio(m_red_hp, max));
    m_init = false;
}

void ui_hp_prg::shake() {
    if (engine::object* bar = owner().find("hp")) restart_tweens(*bar);
    engine::object* marker = owner().find("hp/sub");
    // A bar 408 wide at half and a marker 20 wide give 400 * 0.5 + 20 = 220.
    flash_at(marker, (width_of(&owner()) - 8.0f) * fill_ratio(e_now_hp(), e_max_hp()) + width_of(marker));
}

// ---- Mana ------------------------------------------------------------------------------------

void ui_mp_prg::start() {
    m_prg = child_widget<engine::image>(owner(), "mp/prg");
    m_text = child_widget<engine::text>(owner(), "text");
    m_mp = 0.0f;
}

void ui_mp_prg::update() {
    unit_data* d = record_of(m_unit);
    if (!d) return;
    const float mp = d->get_mp();
    const float max = d->get_att(e_unit_attribute::e_max_mp);
    if (mp == m_mp && max == m_max_mp) return;
    if (engine::image* fill = m_prg.get()) fill->set_fill_amount(fill_ratio(mp, max));
    if (engine::text* t = m_text.get()) t->set_text(value_text(mp, max));
    m_mp = mp;
    m_max_mp = max;
}

// ---- Durability ------------------------------------------------------------------------------

void ui_durability_prg::start() {
    m_prg = child_widget<engine::image>(owner(), "block/prg");
    m_now_value = 0.0f;
}

void ui_durability_prg::update() {
    unit_data* d = record_of(m_unit);
    if (!d) return;
    const float now = d->get_durability();
    const float max = d->get_max_durability();
    if (now == m_now_value && max == m_max_value) return;
    if (engine::image* fill = m_prg.get()) fill->set_fill_amount(fill_ratio(now, max));
    // Taken before the remembered value is overwritten, or the loss could not be seen. After start
    // that value is 0, so a first reading is no loss and does not flash.
    const bool lost = m_now_value > now;
    m_now_value = now;
    m_max_value = max;
    if (lost) shake();
    m_init = false;
}

void ui_durability_prg::shake() {
    unit_data* d = record_of(m_unit);
    if (!d) return;
    engine::object* marker = owner().find("block/sub");
    // A fill 200 wide at 30 of 60 and a marker 10 wide give 100 + 10 + 50 = 160.
    flash_at(marker, width_of(owner().find("block/prg")) * fill_ratio(d->get_durability(), d->get_max_durability()) +
                         width_of(marker) + 50.0f);
}

}  // namespace game
