#pragma once
// The movement motor of a unit.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace game {

class unit_move : public engine::component {
public:
    bool m_can_move = true;  // off while the unit is dead
    // A one-time push.
    void blast(glm::vec3 force);
    void set_rotation(glm::quat rotation);
};

}  // namespace game
