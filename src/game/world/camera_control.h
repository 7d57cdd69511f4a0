#pragma once
// The hero camera's controller: its yaw around the hero, which it gives the rig's child "0"
// each frame (the hero's input turns by that child's yaw).
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class camera_control : public engine::component {
public:
    static void describe(engine::fields<camera_control>& f) { f("rotationX", &camera_control::rotationX); }

    float rotationX = 0.0f;  // yaw in degrees around the hero
    bool m_show = false;     // the camera is held for a show instead of following the hero

    void update() override;
};

}  // namespace game
