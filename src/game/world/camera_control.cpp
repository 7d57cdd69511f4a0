/*
 * Turns the camera pivot and sets the arm's depth behind it once per frame. Drags, developer input
 * and lock-on change the wanted yaw and pitch, while the wheel or a pinch changes the wanted
 * distance; update then eases the real pose toward them. Bus messages toggle the lock-on and the
 * move-control flag, which decides whether two fingers turn the camera or zoom it. Distances are
 * negative offsets along the pivot's z, so the farthest zoom is the smallest number.
 */
#include "game/world/camera_control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/profile/player.h"
#include "game/units/core/unit_ex.h"

namespace game {

static const engine::register_component<camera_control> registration{"camera_control"};

namespace {

constexpr float lock_on_reach = 1000.0f;
constexpr float pinch_rate = 0.03f;
constexpr float wall_radius = 0.2f;
// 1 << 10 is 1024 and 1 << 16 is 65536, which add up to 66560.
constexpr engine::layer_mask wall_layers = 66560;  // layers 10 and 16
constexpr float shot_pitch = -40.0f;
constexpr float shot_distance = -10.0f;

// The clamp keeps a long frame from overshooting: at rate 1 a frame of 0.02 s covers 2% of the
// gap, and one of 2 s lands exactly on the goal.
float smoothing(float dt, float rate) { return std::clamp(dt * rate, 0.0f, 1.0f); }

unit_ex* player_unit() {
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    return profile ? profile->m_unit.get() : nullptr;
}

}  // namespace

void camera_control::describe(engine::fields<camera_control>& f) {
    f("rotationX", &camera_control::rotationX)("rotationY", &camera_control::rotationY);
    f("minimumY", &camera_control::minimumY)("maximumY", &camera_control::maximumY);
    f("m_rot_speed", &camera_control::m_rot_speed)("m_root", &camera_control::m_root);
    f("m_dis", &camera_control::m_dis)("m_cur_dis", &camera_control::m_cur_dis);
    f("m_maxc", &camera_control::m_maxc)("m_minc", &camera_control::m_minc);
    f("m_show", &camera_control::m_show);
}

// The pivot's starting rotation is the base that rotate multiplies yaw and pitch onto, so both
// angles are relative to that pose.
void camera_control::awake() {
    if (const engine::object* pivot = m_root.get())
        originalRotation = pivot->get_transform().local_rotation();
}

void camera_control::start() {
    if (auto* bus = cmessage_center::instance()) bus->add_handle(this);
}

void camera_control::on_destroy() {
    if (auto* bus = cmessage_center::instance()) bus->remove_handle(this);
}

void camera_control::message(s_message& msg) {
    if (msg.m_type == "cam_control_move_start")
        m_cam_control_move = true;
    else if (msg.m_type == "cam_control_move_end")
        m_cam_control_move = false;
    else if (msg.m_type == "cam_auto_angle")
        auto_angle();
}

bool camera_control::editor() const {
    const sys* root = sys::instance();
    return root && root->m_developer;
}

// Rotation comes first because avoid_walls casts along the pivot's new direction.
void camera_control::update() {
    const float dt = time().delta_time;
    rotate(dt);
    zoom(dt);
}

void camera_control::add_cam_rot(float x, float y) {
    const int fingers = get_world().service<engine::input>().touch_count();
    if (!editor() && fingers >= 2 && !m_cam_control_move) return;
    rotationX += x;
    rotationY += y;
}

void camera_control::auto_angle() {
    if (m_target) {
        m_target = nullptr;
        return;
    }
    const sys* root = sys::instance();
    const unit_ex* hero = player_unit();
    if (!root || !hero) return;
    unit_ex* nearest = nullptr;
    // Serves as both the reach limit and the best distance so far; an enemy at exactly 1000 still
    // qualifies.
    float best = lock_on_reach;
    for (const engine::weak<unit_ex>& live : root->m_units) {
        unit_ex* unit = live.get();
        if (!unit || !hero->is_enemy(*unit)) continue;
        // Ties go to the later unit of the live list.
        if (const float d = unit_ex::unit_dis(unit->owner(), owner()); d <= best) {
            nearest = unit;
            best = d;
        }
    }
    if (nearest) m_target = nearest;
}

void camera_control::rotate(float dt) {
    if (editor()) {
        const auto& in = get_world().service<engine::input>();
        // The Cam axes are rates scaled by dt: a value of 1 held for 0.5 s adds 50 degrees of yaw.
        // The mouse axes are added per frame without dt.
        rotationX += in.get_axis("Cam Horizontal") * 100.0f * dt + in.get_axis("Mouse X") * 2.0f;
        rotationY += in.get_axis("Cam Vertical") * -25.0f * dt + in.get_axis("Mouse Y") * 2.0f;
    }
    // While a living target is locked, its heading overwrites any dragged yaw, but pitch stays
    // under the player's control. A dead or vanished target releases the lock.
    if (const unit_ex* target = m_target.get(); target && !target->is_die()) {
        if (const unit_ex* hero = player_unit()) {
            const glm::vec3 to = target->position() - hero->position();
            // A target straight above or below gives no heading, so the yaw is left alone.
            if (to.x != 0.0f || to.z != 0.0f) {
                // Zero degrees is +z and 90 is +x; a target toward -x gives -90, stored as 270.
                float heading = glm::degrees(std::atan2(to.x, to.z));
                if (heading < 0.0f) heading += 360.0f;
                rotationX = heading;
            }
        }
    } else {
        m_target = nullptr;
    }
    // Unwrapping must precede the clamp: with the default limits -370 becomes -10 and survives,
    // where clamping first would give -50.
    if (rotationY < -360.0f) rotationY += 360.0f;
    if (rotationY > 360.0f) rotationY -= 360.0f;
    rotationY = std::clamp(rotationY, minimumY, maximumY);
    float yaw = rotationX, pitch = rotationY;
    // Only the local copies are replaced, so the player's own angles return when the shot ends.
    if (m_show) {
        pitch = shot_pitch;
        yaw = 0.0f;
    }
    engine::object* pivot = m_root.get();
    if (!pivot) return;
    const glm::quat wanted = originalRotation * glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                             glm::angleAxis(glm::radians(pitch), glm::vec3(-1, 0, 0));
    engine::transform& t = pivot->get_transform();
    glm::quat from = t.local_rotation();
    // q and -q are the same rotation, but glm::mix does not choose the nearer sign itself as
    // glm::slerp does.
    if (glm::dot(from, wanted) < 0.0f) from = -from;  // the short way round
    t.set_local_rotation(glm::normalize(glm::mix(from, wanted, smoothing(dt, m_rot_speed))));
}

void camera_control::zoom(float dt) {
    if (editor()) {
        // m_maxc is the lower bound because distances are negative.
        m_dis = std::clamp(m_dis + get_world().service<engine::input>().mouse_wheel(), m_maxc, m_minc);
    } else if (!pinch()) {
        return;
    }
    avoid_walls(dt);
}

// Returns false in two cases: two fingers are down with the move control held, or a new pinch has
// just recorded its first distance. The wall check is skipped on those frames too.
bool camera_control::pinch() {
    const auto& in = get_world().service<engine::input>();
    m_InputCount = in.touch_count();
    if (m_cam_control_move && m_InputCount >= 2) return false;
    if (m_InputCount < 2) {
        m_scale_dis = 0.0f;
        if (m_InputCount == 0) m_bIsDoubleFinger = false;
        return true;
    }
    m_bIsDoubleFinger = true;
    const engine::touch a = in.get_touch(0), b = in.get_touch(1);
    if (!a.moved && !b.moved) return true;
    const float d = glm::distance(a.position, b.position);
    if (m_scale_dis == 0.0f) {
        m_scale_dis = d;
        return false;
    }
    // Spreading the fingers from 200 to 220 adds 20 * 0.03 = 0.6, so -4 becomes -3.4 and the
    // camera moves closer.
    m_dis = std::clamp(m_dis + (d - m_scale_dis) * pinch_rate, m_maxc, m_minc);
    m_scale_dis = d;
    return true;
}

void camera_control::avoid_walls(float dt) {
    const engine::object* pivot = m_root.get();
    if (!pivot) return;
    const float wanted = m_show ? shot_distance : m_dis;
    const engine::transform& t = pivot->get_transform();
    // The cast covers the full wanted distance, not the current one, so a wall is found before the
    // arm eases out into it. The sphere's radius keeps some clearance that a plain ray would not.
    m_hit_info = get_world().service<engine::physics_world>().sphere_cast(
        t.position(), wall_radius, -t.forward(), std::abs(wanted), wall_layers,
        engine::trigger_query::ignore);
    // A hit at 2 snaps the arm to -2 at once; with the way clear it eases back out, so only the
    // retreat from a wall is instant.
    if (m_hit_info)
        m_cur_dis = -m_hit_info->distance;
    else
        m_cur_dis += (wanted - m_cur_dis) * smoothing(dt, m_rot_speed);
    engine::transform& arm = get_transform();
    const glm::vec3 p = arm.local_position();
    arm.set_local_position({p.x, p.y, m_cur_dis});
}

}  // namespace game
