#pragma once
// An arcing shell: flies from its start to its target point and releases its skill there.
#include <glm/glm.hpp>

#include "engine/assets/component_registry.h"
#include "game/combat/skill_base.h"

namespace game {

class skill_cannon : public skill_base {
public:
    static void describe(engine::fields<skill_cannon>& f) { f("m_speed", &skill_cannon::m_speed); }

    glm::vec3 m_start_pos{0.0f};
    glm::vec3 m_target_pos{0.0f};
    float m_speed = 1.0f;
};

}  // namespace game
