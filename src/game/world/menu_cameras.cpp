/*
 * Small camera and model components that share the easing helper and the root object sys.
 * add_stack joins the UI camera to its own camera once at start, and look_at turns to its target
 * on each update. mouse_rotate combines a steady spin with a drag that begins when a message arms
 * it and ends with the mouse button. cam_rotate works out an angle from the screen shape when
 * enabled and, with m_lerp, glides to it in update().
 */
#include "game/world/menu_cameras.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"

namespace game {

static const engine::register_component<add_stack> stack_registration{"add_stack"};
static const engine::register_component<look_at> look_registration{"look_at"};
static const engine::register_component<mouse_rotate> spin_registration{"mouse_rotate"};
static const engine::register_component<cam_rotate> angle_registration{"cam_rotate"};

namespace {
// The clamp stops a long frame from overshooting: 0.5 s at rate 5 would give 2.5, but gives 1 and
// lands on the target.
float eased(float dt, float rate) { return std::clamp(dt * rate, 0.0f, 1.0f); }
}  // namespace

void add_stack::start() {
    const sys* root = sys::instance();
    engine::camera* ui = root ? root->m_ui_cam.get() : nullptr;
    if (auto* own = owner().get_component<engine::camera>(); own && ui) own->append_to_stack(*ui);
}

void look_at::describe(engine::fields<look_at>& f) {
    f("m_target", &look_at::m_target)("m_up", &look_at::m_up);
}

void look_at::update() {
    if (const engine::object* target = m_target.get())
        get_transform().look_at(target->get_transform().position(), m_up);
}

void mouse_rotate::describe(engine::fields<mouse_rotate>& f) {
    f("m_unit_root", &mouse_rotate::m_unit_root)("m_speed", &mouse_rotate::m_speed);
    f("m_auto_rot", &mouse_rotate::m_auto_rot)("m_restart", &mouse_rotate::m_restart);
}

void mouse_rotate::start() {
    // The rest pose that m_restart returns to, so it must be taken before update() starts to spin
    // the object.
    m_q = get_transform().local_rotation();
    if (auto* bus = cmessage_center::instance()) bus->add_handle(this);
}

void mouse_rotate::on_destroy() {
    if (auto* bus = cmessage_center::instance()) bus->remove_handle(this);
}

void mouse_rotate::message(s_message& msg) {
    if (msg.m_type == "unit_rotation") m_start = true;
}

void mouse_rotate::update() {
    const float dt = time().delta_time;
    engine::transform& t = get_transform();
    if (m_auto_rot > 0.0f)
        t.set_local_rotation(t.local_rotation() *
                             glm::angleAxis(glm::radians(m_auto_rot * dt), glm::vec3(0, 1, 0)));
    const sys* root = sys::instance();
    if (!root || !root->get_mouse_button(0)) {
        // Releasing the button also disarms the drag, so a new "unit_rotation" message is needed
        // for each one.
        m_mouse_button = m_end = m_start = false;
        if (m_restart) t.set_local_rotation(glm::slerp(t.local_rotation(), m_q, eased(dt, 5.0f)));
        return;
    }
    if (!m_start || !owner().active_in_hierarchy() || m_end) return;
    const glm::vec2 now = root->get_mouse_position();
    // The first frame of a drag just records the pointer. Its difference is then zero, and the
    // model does not jump by the distance from the last drag.
    if (!m_mouse_button) {
        m_mouse_button = true;
        m_mouse_pos = now;
    }
    if (engine::object* spun = m_unit_root.get()) {
        engine::transform& st = spun->get_transform();
        glm::vec3 e = st.local_euler_angles();
        // Moving right lowers the angle: 10 pixels at a speed of 0.5 turn it by -5 degrees.
        e.y += (m_mouse_pos.x - now.x) * m_speed;
        st.set_local_euler_angles(e);
    }
    m_mouse_pos = now;
}

void cam_rotate::describe(engine::fields<cam_rotate>& f) {
    f("m_value", &cam_rotate::m_value)("m_lerp", &cam_rotate::m_lerp);
}

void cam_rotate::awake() {
    m_angle = get_transform().local_euler_angles();
    m_pos = get_transform().local_position();
}

void cam_rotate::on_enable() { init(); }

void cam_rotate::init() {
    const auto& app = get_world().service<engine::application>();
    // Avoids dividing by zero. m_angle keeps its former value, and the flag limits the warning to
    // one per component.
    if (app.screen_height() <= 0) {
        if (!m_logged_flat)
            engine::log::warning("cam_rotate on " + owner().name() + ": the screen has no height");
        m_logged_flat = true;
        return;
    }
    const float aspect = static_cast<float>(app.screen_width()) / static_cast<float>(app.screen_height());
    // A square screen gives m_value.y itself. At 1920 by 960 the aspect is 2, so m_value of (1.5,
    // 10) gives 10 + 1.5 * 10 = 25. The x and z angles stay as awake() found them.
    m_angle.y = m_value.y + m_value.x * ((aspect - 1.0f) * 10.0f);
    if (!m_lerp) get_transform().set_local_euler_angles(m_angle);
}

void cam_rotate::update() {
    if (!m_lerp) return;
    const float f = eased(time().delta_time, 2.0f);
    engine::transform& t = get_transform();
    t.set_local_euler_angles(glm::mix(t.local_euler_angles(), m_angle, f));
    t.set_local_position(glm::mix(t.local_position(), m_pos, f));
}

}  // namespace game
