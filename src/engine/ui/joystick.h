#pragma once
// The on-screen joystick. Its direction is the input's joystick drag (a press on it, through the
// pointer dispatch, or the script's `joystick X Y`), and reads zero while the joystick is not
// shown. Its knob moves with the input, not through the changed mark: a renderer reads it each
// frame it is shown.
#include <glm/glm.hpp>

#include "engine/ui/widget.h"

namespace engine {

class joystick : public widget {
public:
    // Within the unit circle: x to the right, y up.
    glm::vec2 direction() const;
    float horizontal() const { return direction().x; }
    float vertical() const { return direction().y; }
};

}  // namespace engine
