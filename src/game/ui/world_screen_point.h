#pragma once
// Screen widgets kept over points of the world: the placement bars, tags and labels share, and
// the label component that follows one world object.
#include <glm/glm.hpp>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class camera;
class object;
class rect;
}  // namespace engine

namespace game {

// Puts `widget` over `world_point` as the camera sees it, scaled from the camera's screen to the
// canvas's size. False when the point lies behind the camera (or nothing to place with).
bool place_over(engine::rect& widget, const engine::camera* cam, const engine::rect* canvas,
                glm::vec3 world_point);

class world_screen_point : public engine::component {
public:
    static void describe(engine::fields<world_screen_point>& f);

    engine::weak<engine::object> m_root;  // followed; set by its creator
    engine::weak<engine::rect> m_obj;     // moved; set in the template
    engine::weak<engine::camera> m_main_cam;
    engine::weak<engine::camera> m_ui_cam;
    engine::weak<engine::rect> m_canvasTrans;

    void start() override;
    void update() override { pos(); }
    void pos();
};

}  // namespace game
