#pragma once
// The movement motor of a unit.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace game {

class unit_move : public engine::component {
public:
    // A one-time push.
    void blast(glm::vec3 force);
    void set_rotation(glm::quat rotation);
    // Turns to look along the horizontal `direction`: at once with `now`, else over the next frames.
    void set_rotation(glm::vec3 direction, bool now);
};

}  // namespace game
