#pragma once
// The screen area that turns the hero's camera by dragging: each move since the last, times
// `m_speed`, goes to the camera control.
#include <glm/glm.hpp>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class camera_control;

class ui_cam_rot : public engine::component {
public:
    static void describe(engine::fields<ui_cam_rot>& f) { f("m_speed", &ui_cam_rot::m_speed); }

    glm::vec2 m_position{0.0f};
    float m_speed = 0.5f;
    engine::weak<camera_control> m_camera_control;
    glm::vec2 m_add{0.0f};

    void on_pointer_down(glm::vec2 position);
    void on_drag(glm::vec2 position);
    void on_pointer_up() {}
    void start() override;
};

}  // namespace game
