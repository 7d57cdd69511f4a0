#include "game/units/hero/unit_interact.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/units/hero/unit_player.h"

namespace game {

static const engine::register_component<unit_interact> registration{"unit_interact"};

namespace {

unit_player* hero_of(engine::component& other) { return other.owner().get_component<unit_player>(); }

}  // namespace

// The conditions, events and drops come with the map's objects; until then it only says so.
void unit_interact::activate(bool) { engine::log::info("unit_interact.activate " + owner().name()); }

void unit_interact::on_trigger_enter(engine::component& other) {
    if (unit_player* hero = hero_of(other); hero && !m_used) hero->add_interact(*this);
}

void unit_interact::on_trigger_exit(engine::component& other) {
    if (unit_player* hero = hero_of(other)) hero->remove_interact(*this);
}

void unit_interact::on_disable() {
    if (unit_player* control = unit_player::hero()) control->remove_interact(*this);
}

}  // namespace game
