/*
 * Draws one unit value as two fills, the value itself and a trail that falls after it. update
 * compares the value and its maximum with the remembered ones; a change redraws the value's fill,
 * a loss also sets the trail's step and calls shake, and the trail is then moved and drawn even
 * without a change. Init comes first, since it binds the unit and starts value and trail level.
 * prg_stable is the plain form, with one fill and no memory.
 */
#include "game/screens/hud/prg_cut.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "game/ui/tweens.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace game {

static const engine::register_component<prg_cut> cut_registration{"prg_cut"};
static const engine::register_component<prg_stable> stable_registration{"prg_stable"};

void prg_cut::describe(engine::fields<prg_cut>& f) {
    f("m_red_speed", &prg_cut::m_red_speed)("m_prg", &prg_cut::m_prg)("m_red_prg", &prg_cut::m_red_prg)(
        "m_shake_root", &prg_cut::m_shake_root)("m_white_sub", &prg_cut::m_white_sub)("m_type", &prg_cut::m_type)(
        "m_white", &prg_cut::m_white)("m_shake", &prg_cut::m_shake);
}

void prg_stable::describe(engine::fields<prg_stable>& f) { f("m_prg", &prg_stable::m_prg); }

static unit_data* record_of(const engine::weak<unit_ex>& unit) {
    unit_ex* u = unit.get();
    return u ? u->m_data.get() : nullptr;
}

float prg_cut::e_max_hp() const {
    unit_data* d = record_of(m_unit);
    if (!d) return 0.0f;
    // Chooses by the same m_type as e_now_hp below, so a new type needs a case in both, or one
    // side of the ratio stays 0.
    switch (m_type) {
        case e_prg_type::HP: return d->get_att(e_unit_attribute::e_max_hp);
        case e_prg_type::MP: return d->get_att(e_unit_attribute::e_max_mp);
        case e_prg_type::Durability: return d->get_max_durability();
        case e_prg_type::Stable: return d->get_max_stable();
    }
    return 0.0f;
}

float prg_cut::e_now_hp() const {
    const unit_data* d = record_of(m_unit);
    if (!d) return 0.0f;
    switch (m_type) {
        case e_prg_type::HP: return d->get_hp();
        case e_prg_type::MP: return d->get_mp();
        case e_prg_type::Durability: return d->get_durability();
        case e_prg_type::Stable: return d->get_stable();
    }
    return 0.0f;
}

void prg_cut::Init(unit_ex* unit) {
    m_unit = unit;
    m_hp = e_now_hp();
    m_red_hp = m_hp;
    _sub_hp = 0.0f;
}

void prg_cut::reset_red() {
    // Acts only when the value has risen past the trail; after a smaller gain the trail keeps
    // falling at its old step.
    if (m_red_hp >= m_hp) return;
    m_red_hp = m_hp;
    _sub_hp = 0.0f;
}

void prg_cut::update() {
    if (!record_of(m_unit)) return;
    const float max = e_max_hp();
    const float now = e_now_hp();
    const float dt = time().delta_time;
    if (now != m_hp || max != m_max_hp) {
        if (now > m_hp && !m_init) {
            m_hp = now;
            reset_red();
        }
        if (engine::image* fill = m_prg.get()) fill->set_fill_amount(fill_ratio(now, max));
        if (m_hp > now) {
            // The step is an amount per update, fixed with this frame's dt: trail 100, value 60,
            // dt 0.02 and m_red_speed 2 give 40 * 0.02 / 2 = 0.4, so 100 updates of that length
            // close the gap. A speed of 0 or less closes it in one.
            const float step = m_red_speed > 0.0f ? (m_red_hp - now) * dt / m_red_speed : m_red_hp - now;
            _sub_hp = std::max(_sub_hp, step);
            shake();
        }
        m_max_hp = max;
        m_hp = now;
    }
    // The clamp ends the last step at the value, as the gap need not be a whole number of steps.
    if (m_hp < m_red_hp) m_red_hp = std::max(m_red_hp - _sub_hp, m_hp);
    if (engine::image* trail = m_red_prg.get()) trail->set_fill_amount(fill_ratio(m_red_hp, max));
    m_init = false;
}

void prg_cut::shake() {
    if (m_shake)
        if (engine::object* root = m_shake_root.get()) restart_tweens_or_log(*root, "prg_cut shake");
    if (!m_white) return;
    engine::rect* marker = m_white_sub.get();
    const engine::image* fill = m_prg.get();
    if (!marker || !fill) return;
    const engine::rect* fill_rect = fill->owner().get_component<engine::rect>();
    const float width = fill_rect ? fill_rect->rect_in_parent().size.x : 0.0f;
    // Half the marker's width past the fill's end: a fill 200 wide at 0.5 and a marker 10 wide
    // give 100 + 5 = 105.
    const float x = width * fill_ratio(e_now_hp(), e_max_hp()) + marker->rect_in_parent().size.x / 2.0f;
    marker->set_anchored_position({x, 0.0f});
    marker->owner().set_active(true);
    restart_tweens(marker->owner());
}

void prg_stable::update() {
    unit_data* d = record_of(m_unit);
    if (!d) return;
    if (engine::image* fill = m_prg.get()) fill->set_fill_amount(fill_ratio(d->get_stable(), d->get_max_stable()));
}

}  // namespace game
