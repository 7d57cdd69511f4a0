/*
 * Holds the object still while m_delay runs down, then lowers it each frame until the destroy call
 * placed at start takes it.
 */
#include "game/units/look/unit_die.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace game {

static const engine::register_component<unit_die> registration{"unit_die"};

void unit_die::describe(engine::fields<unit_die>& f) {
    f("m_time", &unit_die::m_time)("m_delay", &unit_die::m_delay);
}

// The sum is taken before update eats into m_delay: 5 + 5 gives 10 s by default.
void unit_die::start() { get_world().destroy(owner(), m_time + m_delay); }

void unit_die::update() {
    const float dt = time().delta_time;
    // The frame that uses up the delay still returns, so sinking begins on the next one.
    if (m_delay > 0.0f) {
        m_delay -= dt;
        return;
    }
    engine::transform& t = get_transform();
    t.set_local_position(t.local_position() - glm::vec3(0.0f, dt, 0.0f));
}

}  // namespace game
