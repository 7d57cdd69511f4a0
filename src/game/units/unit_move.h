#pragma once
// The movement motor of a unit.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace game {

class unit_move : public engine::component {
public:
    glm::vec3 m_blast{0.0f};  // knock-back velocity, m/s
    glm::vec3 m_push{0.0f};   // a push applied while it is set (a whirlpool's pull)

    bool m_can_move = true;  // off while the unit is dead
    // A one-time push.
    void blast(glm::vec3 force);
    void set_rotation(glm::quat rotation);
};

}  // namespace game
