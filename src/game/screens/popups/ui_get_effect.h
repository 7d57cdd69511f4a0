#pragma once
// The flying icon: a copy of the icon template starts at a point and, after a delay, flies to
// a target widget; the copy goes when it arrives and the completion action runs.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class ui_get_effect : public engine::component {
public:
    static void describe(engine::fields<ui_get_effect>& f) {
        f("m_icon", &ui_get_effect::m_icon)("m_fly_time", &ui_get_effect::m_fly_time);
    }

    // Starts one flight; `action` runs once the icon arrives (not when the target is gone).
    void init(glm::vec3 start, engine::object& target, const std::string& icon, float delay,
              std::function<void()> action);

    engine::weak<engine::object> m_icon;  // the template of the flying icon
    float m_fly_time = 0.5f;              // seconds of a flight
};

}  // namespace game
