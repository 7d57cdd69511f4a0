/*
 * Moves the rig toward the followed unit each late update, pulls the camera back to the arm's
 * origin and hides the unit's model when the arm is very short. set_player chooses the unit; its
 * death clears the link and the rig stays put until set_player runs again. Shakes run as a tween
 * owned by the tween clock, with only a weak link kept here to cut one short.
 */
#include "game/world/camera_root.h"

#include <algorithm>
#include <any>

#include "engine/core/world.h"
#include "engine/tween/tween_clock.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/profile/player.h"
#include "game/units/core/unit_ex.h"
#include "game/world/camera_control.h"

namespace game {

static const engine::register_component<camera_root> registration{"camera_root"};

namespace {

constexpr float shake_vibrato = 100.0f;
constexpr float shake_randomness = 90.0f;
constexpr float follow_rate = 5.0f;
// Closer than this the camera would sit inside the followed unit's model.
constexpr float model_hide_distance = 0.6f;

}  // namespace

void camera_root::describe(engine::fields<camera_root>& f) {
    f("m_cam", &camera_root::m_cam)("m_control", &camera_root::m_control);
}

void camera_root::start() {
    if (auto* bus = cmessage_center::instance()) bus->add_handle(this);
}

void camera_root::on_destroy() {
    end_shake();
    if (auto* bus = cmessage_center::instance()) bus->remove_handle(this);
}

void camera_root::set_player() {
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    m_unit = profile ? profile->m_unit.get() : nullptr;
    if (camera_control* control = m_control.get()) control->m_show = false;
}

void camera_root::late_update() {
    unit_ex* unit = m_unit.get();
    if (unit && unit->is_die()) m_unit = unit = nullptr;
    if (!unit) return;
    // A frame of 0.02 s closes a tenth of the gap; from 0.2 s on, the rig lands on the unit.
    const float f = std::clamp(time().delta_time * follow_rate, 0.0f, 1.0f);
    engine::transform& t = get_transform();
    t.set_position(t.position() + (unit->position() - t.position()) * f);
    engine::object* cam = m_cam.get();
    if (!cam) return;
    engine::transform& ct = cam->get_transform();
    ct.set_local_position(ct.local_position() * (1.0f - f));
    show_unit_model(*unit);
}

// Needs a live m_cam, which late_update checks before calling.
void camera_root::show_unit_model(unit_ex& unit) {
    const engine::object* arm = m_cam->parent();
    engine::object* model = unit.m_show_obj.get();
    if (!arm || !model || !unit.m_activate) return;
    const bool close = glm::length(arm->get_transform().local_position()) < model_hide_distance;
    if (close && model->active_self()) {
        model->set_active(false);
        // Records that the model was hidden here. Only then does the other branch show it again,
        // so a model switched off elsewhere stays off.
        m_unit_show = false;
    } else if (!close && !model->active_self() && !m_unit_show) {
        model->set_active(true);
        m_unit_show = true;
    }
}

void camera_root::message(s_message& msg) {
    if (msg.m_type == "hide_player_cam" || msg.m_type == "show_player_cam") {
        owner().set_active(msg.m_type == "show_player_cam");
        return;
    }
    if (msg.m_type != "shake_cam" || msg.m_floats.empty()) return;
    // The pointer form of any_cast yields null for another type, so a double or int payload is
    // ignored instead of throwing.
    if (const float* seconds = std::any_cast<float>(&msg.m_floats.front())) shake(*seconds);
}

void camera_root::shake(float seconds) {
    engine::object* cam = m_cam.get();
    if (!cam) return;
    // m_shake tracks a single tween, so the old one must end before it is replaced.
    end_shake();
    const engine::weak<engine::object> target(cam);
    auto tween = std::make_shared<engine::shake_tween>(
        seconds, seconds, shake_vibrato, shake_randomness, [target](glm::vec3 offset) {
            if (engine::object* o = target.get()) o->get_transform().set_local_position(offset);
        });
    // Stored before the move below, which hands the shared pointer to the clock and leaves tween
    // empty.
    m_shake = tween;
    get_world().service<engine::tween_clock>().add(std::move(tween));
}

// A shake cut short puts the camera back on its arm.
void camera_root::end_shake() {
    // Once the tween no longer exists the lock fails, and the camera's position is not touched.
    auto running = m_shake.lock();
    if (!running) return;
    running->kill();
    m_shake.reset();
    if (engine::object* cam = m_cam.get()) cam->get_transform().set_local_position(glm::vec3(0.0f));
}

}  // namespace game
