#include "game/world/camera_root.h"

#include <any>

#include "engine/core/world.h"
#include "engine/tween/move_tween.h"
#include "engine/tween/tween_clock.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/profile/player.h"
#include "game/units/core/unit_ex.h"
#include "game/world/camera_control.h"

namespace game {

static const engine::register_component<camera_root> registration{"camera_root"};
static const engine::register_component<camera_control> control_registration{"camera_control"};

namespace {

constexpr float shake_vibrato = 100.0f;
constexpr float shake_randomness = 90.0f;

}  // namespace

void camera_control::update() {
    if (engine::object* yaw = owner().find("0")) yaw->get_transform().set_local_euler_angles({0.0f, rotationX, 0.0f});
}

void camera_root::describe(engine::fields<camera_root>& f) {
    f("m_cam", &camera_root::m_cam)("m_control", &camera_root::m_control);
}

void camera_root::start() {
    if (auto* bus = cmessage_center::instance()) bus->add_handle(this);
}

void camera_root::on_destroy() {
    end_shake();
    end_move();
    if (auto* bus = cmessage_center::instance()) bus->remove_handle(this);
}

void camera_root::set_player() {
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    set_unit(profile ? profile->m_unit.get() : nullptr);
}

void camera_root::set_unit(unit_ex* unit) {
    end_move();
    m_unit = unit;
    if (camera_control* control = m_control.get()) control->m_show = false;
}

void camera_root::set_pos(glm::vec3 position, float time) {
    end_move();
    m_unit = nullptr;
    if (camera_control* control = m_control.get()) control->m_show = true;
    auto tween = std::make_shared<engine::move_tween>(owner(), position, time);
    m_move = tween;
    get_world().service<engine::tween_clock>().add(std::move(tween));
}

// A new shot or a unit to follow replaces the move still running.
void camera_root::end_move() {
    if (auto running = m_move.lock()) running->kill();
    m_move.reset();
}

void camera_root::late_update() {
    if (const unit_ex* unit = m_unit.get()) get_transform().set_position(unit->position());
}

void camera_root::message(s_message& msg) {
    if (msg.m_type != "shake_cam" || msg.m_floats.empty()) return;
    if (const float* seconds = std::any_cast<float>(&msg.m_floats.front())) shake(*seconds);
}

void camera_root::shake(float seconds) {
    engine::object* cam = m_cam.get();
    if (!cam) return;
    end_shake();
    m_cam_rest = cam->get_transform().local_position();
    const engine::weak<engine::object> target(cam);
    const glm::vec3 rest = m_cam_rest;
    auto tween = std::make_shared<engine::shake_tween>(
        seconds, seconds, shake_vibrato, shake_randomness, [target, rest](glm::vec3 offset) {
            if (engine::object* o = target.get()) o->get_transform().set_local_position(rest + offset);
        });
    m_shake = tween;
    get_world().service<engine::tween_clock>().add(std::move(tween));
}

// A shake cut short puts the camera back where it rests.
void camera_root::end_shake() {
    auto running = m_shake.lock();
    if (!running) return;
    running->kill();
    m_shake.reset();
    if (engine::object* cam = m_cam.get()) cam->get_transform().set_local_position(m_cam_rest);
}

}  // namespace game
