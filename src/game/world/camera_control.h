#pragma once
// The hero camera's arm: turns the rig's pivot (drag, lock-on) and slides itself along the
// pivot's depth axis to keep the camera at its zoom distance without passing through walls.
// The pivot's yaw is what the hero's input turns by.
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/physics_world.h"
#include "game/core/message.h"

namespace engine {
class object;
}

namespace game {

class unit_ex;

class camera_control : public engine::component, public IMessage {
public:
    static void describe(engine::fields<camera_control>& f);

    float rotationX = 5.0f;    // yaw in degrees
    float rotationY = -10.0f;  // pitch in degrees
    float minimumY = -50.0f;
    float maximumY = 0.0f;
    float m_rot_speed = 1.0f;  // rate of the rotation and zoom smoothing
    glm::quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::weak<engine::object> m_root;  // the pivot that is turned
    float m_dis = -4.0f;                  // wanted offset along the pivot's z (negative: behind)
    float m_cur_dis = -3.0f;
    float m_maxc = -4.5f;      // farthest zoom
    float m_minc = -1.5f;      // nearest zoom
    float m_scale_dis = 0.0f;  // finger distance of the last pinch frame (0: no pinch going on)
    bool m_bIsDoubleFinger = false;
    int m_InputCount = 0;
    bool m_show = false;              // scripted-shot mode
    bool m_cam_control_move = false;  // the HUD's move control is held
    engine::weak<unit_ex> m_target;   // locked-on enemy
    std::optional<engine::raycast_hit> m_hit_info;

    // Adds a drag to the yaw and pitch (ignored on the device while two fingers pinch, unless
    // the move control is held).
    void add_cam_rot(float x, float y);
    // Drops the lock-on, or locks on the enemy nearest the arm (within 1000).
    void auto_angle();
    void restart() {}

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;
    void message(s_message& msg) override;

private:
    bool editor() const;
    void rotate(float dt);
    void zoom(float dt);
    // False when this frame's zoom ends without moving the camera.
    bool pinch();
    void avoid_walls(float dt);
};

}  // namespace game
