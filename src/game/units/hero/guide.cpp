/*
 * Removes a trail marker once it is no longer needed, checked every frame.
 */
#include "game/units/hero/guide.h"

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "game/units/hero/unit_player.h"

namespace game {

static const engine::register_component<guide> registration{"guide"};

// Must run before the first update, which destroys a marker without a target. With a distance of
// 12, the marker goes once the hero is less than 12 from the target.
void guide::Init(engine::object* target_object, float distance_from_target) {
    target = target_object;
    distance = distance_from_target;
}

void guide::update() {
    const engine::object* goal = target.get();
    const unit_player* hero = unit_player::hero();
    bool passed = false;
    if (goal && hero)
        passed = distance > glm::distance(hero->get_transform().position(), goal->get_transform().position());
    time -= engine::component::time().delta_time;
    if (!goal || passed || time <= 0.0f) get_world().destroy(owner());
}

}  // namespace game
