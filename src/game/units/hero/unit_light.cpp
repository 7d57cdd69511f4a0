/*
 * Runs the hero's lamp as a level plus the seconds left on it. A repeating step burns one second
 * at a time and drops the level when none are left, while oil, the switch and `set_brightness`
 * change the level from outside. Whoever changes `m_brightness` must call `timer` afterwards,
 * because it reads the row of the new level. Switching off parks the level in `m_temp_brightness`,
 * so oil works on that field while the lamp is off.
 */
#include "game/units/hero/unit_light.h"

#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/date_time.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/units/core/unit_ex.h"
#include "game/units/core/unit_tips.h"

namespace game {

static const engine::register_component<unit_light> light_registration{"unit_light"};

namespace {

constexpr float burn_step = 1.0f;  // seconds between burn steps

bool at_home() {
    // With no game root or no profile the hero counts as away from home.
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    return profile && profile->m_at_home;
}

const s_t_light* row_of(int level) {
    const auto& rows = game_data::instance().m_light;
    if (level < 0 || static_cast<std::size_t>(level) >= rows.size()) return nullptr;
    return &rows[static_cast<std::size_t>(level)];
}

}  // namespace

void unit_light::describe(engine::fields<unit_light>& f) {
    f("m_on", &unit_light::m_on)("m_off", &unit_light::m_off)("m_unit", &unit_light::m_unit);
}

void unit_light::set_time(int seconds) {
    _time = seconds;
    // Seconds and text are written together here, so the text cannot lag behind the number.
    _time_text = minutes_seconds_text(seconds);
}

const s_t_light* unit_light::get_t_Light() const { return row_of(m_brightness); }

int unit_light::row_time(int level) {
    const s_t_light* row = row_of(level);
    return row ? row->m_time : 0;
}

float unit_light::get_att(e_unit_attribute att) const {
    const s_t_light* row = get_t_Light();
    if (!row) return 1.0f;
    // Walking backwards makes the last listing win: with attributes {3, 5, 3} and values {1.1,
    // 1.2, 1.3}, attribute 3 gives 1.3.
    for (std::size_t i = row->m_atts.size(); i-- > 0;)
        if (row->m_atts[i] == static_cast<std::int32_t>(att)) return row->m_values[i];
    return 1.0f;
}

void unit_light::start() {
    unit_ex* owner_unit = m_unit.get();
    if (!owner_unit || !owner_unit->m_data) return;
    // This link is what lets the unit's record find the lamp's factors; without a unit and its
    // data the lamp never begins to burn.
    owner_unit->m_light = this;
    light_change(false);
    invoke_repeating("time", 0.0f, burn_step, [this] { time(); });
    restart();
}

void unit_light::restart() {
    if (at_home()) {
        // The level is raised before `timer(true)`, which would otherwise load the burn time of
        // the old level.
        m_brightness = m_max_light;
        timer(true);
        run(m_off_action);
        light_change(true);
        m_pause = false;
    } else {
        timer(false);
        run(m_on_action);
        light_change(true);
    }
}

void unit_light::timer(bool reset) {
    if (!get_t_Light()) {
        // A level without a row has no burn time, and the change callbacks are skipped.
        set_time(0);
        return;
    }
    if (reset) set_time(get_t_Light()->m_time);
    run(m_action_change);
}

// The burn: each step takes one second off the level; a level whose time is used up drops.
void unit_light::time() {
    const sys* root = sys::instance();
    if (m_brightness <= 0 || at_home() || (root && root->m_time_event_pause)) return;
    // With 1 second left on level 3 the count reaches 0, the level becomes 2 and level 2's full
    // time is loaded. At level 0 the test above ends the burn.
    set_time(_time - 1);
    if (_time <= 0) {
        show_language_tip("100008");
        --m_brightness;
        timer(true);
    }
    run(m_action_update);
}

void unit_light::set_brightness(int level) {
    if (m_pause) return;
    m_brightness = level;
    timer(true);
    run(m_action_update);
}

void unit_light::switch_lamp(bool on) {
    if (on) {
        m_brightness = m_temp_brightness;
        m_pause = false;
    } else {
        // Level 3 is parked and 0 takes its place, so the factors come from row 0 while the lamp
        // is off. `timer(false)` leaves the seconds alone, and a level with a row resumes where it
        // stopped.
        m_temp_brightness = m_brightness;
        m_brightness = 0;
        m_pause = true;
    }
    timer(false);
    light_change(on);
}

// Oil raises the level by one and keeps the seconds left: level 2 with 40 seconds becomes level 3
// with 40. From level 0 the lamp gets level 1 with its full time, and at the top level only the
// time is refilled.
void unit_light::add_oil() {
    if (m_pause) {
        if (m_temp_brightness <= 0) {
            m_temp_brightness = 1;
            set_time(row_time(1));
            if (auto* bus = cmessage_center::instance()) {
                // An empty lamp that is off is not lit directly; the message on the bus asks for
                // the switch.
                auto msg = std::make_shared<s_message>("switch_lamp");
                msg->m_bools.push_back(true);
                bus->add_message(std::move(msg));
            }
        } else if (m_temp_brightness < m_max_light) {
            ++m_temp_brightness;
        } else {
            set_time(row_time(m_temp_brightness));
            show_language_tip("100175");
        }
    } else if (m_brightness <= 0) {
        m_brightness = 1;
        timer(true);
        show_language_tip("100009");
    } else if (m_brightness < m_max_light) {
        ++m_brightness;
        timer(false);
        show_language_tip("100009");
    } else {
        set_time(row_time(m_brightness));
        show_language_tip("100155");
    }
    run(m_action_update);
}

void unit_light::light_change(bool on) {
    for (const auto& o : m_on)
        if (engine::object* obj = o.get()) obj->set_active(on);
    for (const auto& o : m_off)
        if (engine::object* obj = o.get()) obj->set_active(!on);
}

void unit_light::run(const callbacks& list) {
    // A callback may register another; walk a copy.
    const callbacks now = list;
    for (const auto& action : now)
        if (action) action();
}


}  // namespace game
