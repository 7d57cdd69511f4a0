/*
 * Builds one unit through the sys root, places and turns it like the spawner or at random, then
 * hands over camp, group, AI type and opening action. The weak m_unit blocks a second unit while
 * the first exists, and m_made still tells of the creation after that handle empties.
 */
#include "game/world/unit_create.h"

#include "engine/core/random.h"
#include "game/core/sys.h"
#include "game/units/core/unit_ex.h"
#include "game/units/ai/unit_move.h"
#include "game/units/hero/unit_player.h"
#include "game/world/camera_control.h"
#include "game/world/camera_root.h"

namespace game {

static const engine::register_component<unit_create> registration{"unit_create"};

void unit_create::describe(engine::fields<unit_create>& f) {
    f("m_id", &unit_create::m_id)("m_camp", &unit_create::m_camp)("m_auto_create", &unit_create::m_auto_create)(
        "m_random_angle", &unit_create::m_random_angle)("m_create_aciton", &unit_create::m_create_aciton)(
        "m_ai_type", &unit_create::m_ai_type)("m_guards", &unit_create::m_guards)("m_group", &unit_create::m_group);
}

void unit_create::start() {
    if (m_auto_create) create();
}

void unit_create::create() {
    sys* root = sys::instance();
    // Once the unit is destroyed the weak handle is empty, so a later call creates another.
    // Without a sys root nothing is made and made() stays false.
    if (m_unit || !root) return;
    unit_ex* unit = root->create_unit(m_id, nullptr);
    if (!unit) return;
    m_unit = unit;
    m_made = true;
    engine::object& body = unit->owner();
    body.set_parent(root->m_unit_root.get(), true);
    engine::transform& t = body.get_transform();
    const engine::transform& here = get_transform();
    t.set_position(here.position());
    body.set_name(owner().name());

    if (m_random_angle) {
        t.set_local_euler_angles({0.0f, static_cast<float>(engine::random::range(0, 360)), 0.0f});
    } else {
        // Only the y angle is taken over; a spawner tilted about x or z does not tilt its unit.
        t.set_local_euler_angles({0.0f, here.local_euler_angles().y, 0.0f});
        if (game::unit_move* motor = body.get_component<game::unit_move>()) motor->set_rotation(here.local_rotation());
        // A hero placed with a fixed facing also turns the camera to that heading; the random
        // branch leaves the camera as it was.
        if (body.get_component<unit_player>())
            if (const camera_root* rig = root->m_player_cam.get())
                if (camera_control* control = rig->m_control.get()) control->rotationX = t.euler_angles().y;
    }

    body.set_active(true);
    unit->m_activate = false;
    unit->create_hp_prg();
    unit->m_camp = m_camp;
    unit->load_xml();
    unit->m_group = m_group;
    if (unit_ai* ai = body.get_component<unit_ai>()) ai->m_ai_type = m_ai_type;
    if (!m_create_aciton.empty()) unit->action(m_create_aciton, nullptr, 1.0f, false);
}

}  // namespace game
