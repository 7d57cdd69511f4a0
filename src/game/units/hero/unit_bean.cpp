#include "game/units/hero/unit_bean.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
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

void unit_bean::on_trigger_enter(engine::component& other) {
    if (m_get || m_flying || !other.owner().get_component<unit_player>()) return;
    m_flying = true;
    // The flight's path belongs to the map's objects; the bean arrives after its time.
    engine::log::info("bean flight");
    invoke("arrive", m_time, [this] { arrive(); });
}

void unit_bean::arrive() {
    m_get = true;
    if (unit_player* hero = unit_player::hero()) hero->get_bean();
    invoke("hide", hide_delay, [this] { owner().set_active(false); });
}

}  // namespace game
