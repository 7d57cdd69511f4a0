/*
 * Carries a bean from touch to collection. Waking registers it with the hero, the hero's touch
 * sets m_start, update then flies it over, and arrive marks it collected and schedules the hiding.
 * m_start and m_get together let this happen only once.
 */
#include "game/units/hero/unit_bean.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/cmessage_center.h"
#include "game/units/hero/unit_player.h"

namespace game {

static const engine::register_component<unit_bean> registration{"unit_bean"};

void unit_bean::StarUp() { owner().set_active(true); }

void unit_bean::Register() {
    if (unit_player* hero = unit_player::hero()) {
        hero->regist_trigger(*this);
        hero->init_bean(*this);
    }
}

void unit_bean::start() { m_unit_player = unit_player::hero(); }

void unit_bean::on_trigger_enter(engine::component& other) {
    if (m_get || m_start || !other.owner().get_component<unit_player>()) return;
    m_start = true;
    if (auto* box = owner().get_component<engine::box_collider>()) get_world().destroy(*box);
}

void unit_bean::update() {
    if (!m_start) return;
    const unit_player* hero = m_unit_player.get();
    if (!hero) return;
    const float dt = time().delta_time;
    // A frame of no time, or a flight of no time, arrives without a step.
    if (dt > 0.0f && m_time > 0.0f) {
        engine::transform& t = get_transform();
        // Moves by the share of the remaining way that this frame has of the remaining time,
        // aiming at where the hero is now. With 0.1 seconds left and frames of 0.02 that is a
        // fifth, then a quarter, and so on. A frame longer than the time left overshoots, and
        // arrive then puts the bean on the hero.
        t.set_position(t.position() + (hero->get_transform().position() - t.position()) / (m_time / dt));
        m_time -= dt;
    }
    if (dt <= 0.0f || m_time <= 0.0f) arrive();
}

void unit_bean::arrive() {
    m_start = false;
    m_get = true;
    if (unit_player* hero = m_unit_player.get()) {
        hero->get_bean();
        get_transform().set_position(hero->get_transform().position());
    }
    if (engine::object* look = show_obj.get()) look->set_active(false);
    if (engine::object* effect = m_effect.get()) effect->set_active(true);
    if (cmessage_center* bus = cmessage_center::instance()) {
        // The bean may be destroyed during the delay, so the action holds it weakly.
        const engine::weak<unit_bean> self(this);
        bus->add_delay_action(
            "hide_" + owner().name(), hide_delay,
            [self] {
                if (unit_bean* b = self.get()) b->hide();
            },
            self);
    }
}

}  // namespace game
