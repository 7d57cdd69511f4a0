/*
 * Turns a noise into searches: start builds the trigger sphere, and each unit body entering it has
 * its controller sent to this position through set_search, which also restarts that controller's
 * search time.
 */
#include "game/units/ai/hearing.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/units/ai/ai_find_target.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/core/unit_ex.h"

namespace game {

static const engine::register_component<hearing> hearing_registration{"hearing"};
static const engine::register_component<sound_trigger> sound_trigger_registration{"sound_trigger"};

void hearing::start() {
    auto& sphere = owner().add_component<engine::sphere_collider>();
    sphere.set_trigger(true);
    sphere.set_center({0.0f, 1.0f, 0.0f});
    sphere.set_radius(m_radius);
}

void hearing::on_trigger_enter(engine::component& other) {
    const unit_ex* u = body_unit(other);
    // unit_ai::init binds m_ai; a unit without a controller is passed over.
    if (unit_ai* ai = u ? u->m_ai.get() : nullptr) ai->set_search(get_transform().position());
}

}  // namespace game
