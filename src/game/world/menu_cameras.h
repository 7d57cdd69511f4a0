#pragma once
// Small camera components of the menus: stacking the screens' camera on a camera, keeping an
// object facing a target, spinning a character model by a drag, and a menu camera angle that
// adapts to the screen's aspect.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/message.h"

namespace engine {
class object;
}

namespace game {

// Draws the screens' camera (sys.m_ui_cam) right after the camera on its object.
class add_stack : public engine::component {
public:
    void start() override;
};

class look_at : public engine::component {
public:
    static void describe(engine::fields<look_at>& f);

    engine::weak<engine::object> m_target;
    glm::vec3 m_up{0.0f, 1.0f, 0.0f};

    void update() override;
};

// Turns on its own by m_auto_rot degrees a second; after the bus word "unit_rotation" a drag
// of the primary button or finger spins m_unit_root; released, it may ease back to its rest.
class mouse_rotate : public engine::component, public IMessage {
public:
    static void describe(engine::fields<mouse_rotate>& f);

    engine::weak<engine::object> m_unit_root;
    float m_speed = 1.0f;
    float m_auto_rot = 0.0f;  // degrees per second
    bool m_restart = false;
    glm::quat m_q{1.0f, 0.0f, 0.0f, 0.0f};  // rest rotation
    glm::vec2 m_mouse_pos{0.0f};
    bool m_mouse_button = false;  // the drag's first frame is behind it
    bool m_end = false;
    bool m_start = false;

    void start() override;
    void update() override;
    void on_destroy() override;
    void message(s_message& msg) override;
};

// A menu camera whose yaw widens with the screen: m_value.y plus m_value.x for every tenth the
// screen is wider than square; eased there when m_lerp, else set at once.
class cam_rotate : public engine::component {
public:
    static void describe(engine::fields<cam_rotate>& f);

    glm::vec3 m_value{0.0f};
    glm::vec3 m_angle{0.0f};  // wanted local Euler angles
    glm::vec3 m_pos{0.0f};    // wanted local position
    bool m_lerp = true;

    // Recomputes the wanted yaw from the screen's size.
    void init();

    void awake() override;
    void on_enable() override;
    void update() override;

private:
    bool m_logged_flat = false;
};

}  // namespace game
