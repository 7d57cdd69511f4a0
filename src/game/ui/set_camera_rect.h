#pragma once
// Confines a camera to the part of the screen between two marker objects of the interface (a
// hero preview drawn inside a panel), once, when it starts.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class camera;
class object;
}  // namespace engine

namespace game {

class SetCameraRect : public engine::component {
public:
    static void describe(engine::fields<SetCameraRect>& f) {
        f("_Camera", &SetCameraRect::_Camera)("_CameraUI", &SetCameraRect::_CameraUI)(
            "topLeft", &SetCameraRect::topLeft)("bottomRight", &SetCameraRect::bottomRight);
    }

    // The viewport runs from the top-left marker to the bottom-right one, as fractions of the UI
    // camera's screen. A missing camera or marker, or one without a rect, leaves it.
    void start() override;

    engine::weak<engine::camera> _Camera;
    engine::weak<engine::camera> _CameraUI;
    engine::weak<engine::object> topLeft;
    engine::weak<engine::object> bottomRight;
};

}  // namespace game
