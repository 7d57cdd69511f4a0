#pragma once
// The hero's camera rig: follows a unit, carries the pivot "0" (whose yaw turns the hero's
// input), the arm with its controller and the camera; shakes the camera on the bus message
// "shake_cam"; "hide_player_cam" and "show_player_cam" switch it off and on. The followed
// unit's model is hidden while the arm is pulled in close to the pivot.
#include <memory>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/core/message.h"

namespace engine {
class shake_tween;
}

namespace game {

class unit_ex;
class camera_control;

class camera_root : public engine::component, public IMessage {
public:
    static void describe(engine::fields<camera_root>& f);

    // Template fields.
    engine::weak<engine::object> m_cam;
    engine::weak<camera_control> m_control;

    engine::weak<unit_ex> m_unit;  // the unit the rig follows
    bool m_unit_show = true;       // the followed unit's model is shown

    // Points the rig at the profile's unit and hands the camera back to the controller.
    void set_player();
    // Shakes the camera's position for `seconds` with that strength; a new shake replaces one
    // still running.
    void shake(float seconds);

    void start() override;
    void late_update() override;
    void on_destroy() override;
    void message(s_message& msg) override;

private:
    void end_shake();
    void show_unit_model(unit_ex& unit);
    std::weak_ptr<engine::shake_tween> m_shake;
};

}  // namespace game
