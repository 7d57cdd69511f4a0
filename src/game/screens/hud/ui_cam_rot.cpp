/*
 * Turns pointer movement into camera rotation. start looks up the camera control and hooks press
 * and drag on an event trigger, adding one if the object has none; a press stores the position
 * that the next drag is measured from.
 */
#include "game/screens/hud/ui_cam_rot.h"

#include "engine/core/object.h"
#include "engine/ui/event_trigger.h"
#include "game/core/sys.h"
#include "game/world/camera_control.h"
#include "game/world/camera_root.h"

namespace game {

static const engine::register_component<ui_cam_rot> registration{"ui_cam_rot"};

void ui_cam_rot::start() {
    if (const sys* root = sys::instance())
        if (const camera_root* rig = root->m_player_cam.get()) m_camera_control = rig->m_control;
    auto* trigger = owner().get_component<engine::event_trigger>();
    if (!trigger) trigger = &owner().add_component<engine::event_trigger>();
    trigger->add_entry(engine::event_trigger_type::pointer_down)
        .callback.add(*this, [this](const engine::pointer_event_data& e) { on_pointer_down(e.position); });
    trigger->add_entry(engine::event_trigger_type::drag)
        .callback.add(*this, [this](const engine::pointer_event_data& e) { on_drag(e.position); });
}

void ui_cam_rot::on_pointer_down(glm::vec2 position) { m_position = position; }

void ui_cam_rot::on_drag(glm::vec2 position) {
    // A press at (100, 50) and a drag to (110, 46) give (10, -4), sent as (5, -2) at speed 0.5.
    m_add = position - m_position;
    if (camera_control* control = m_camera_control.get()) control->add_cam_rot(m_speed * m_add.x, m_speed * m_add.y);
    m_position = position;
}

}  // namespace game
