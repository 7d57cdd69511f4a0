/*
 * Reports the input's joystick vector while the widget is shown and zero otherwise, so a hidden
 * joystick steers nothing.
 */
#include "engine/ui/joystick.h"

#include "engine/assets/component_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {

static const register_component<joystick> registration{"joystick"};

glm::vec2 joystick::direction() const {
    if (!is_active_and_enabled()) return glm::vec2(0.0f);
    return get_world().service<input>().joystick();
}

}  // namespace engine
