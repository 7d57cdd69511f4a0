#pragma once
// An arcing shell: flies from its start to its target point, rising a quarter of the way's
// length at mid-flight, and releases its effects there.
#include <glm/glm.hpp>
#include <vector>

#include "game/units/skills/skill_base.h"

namespace game {

class skill_cannon : public skill_base {
public:
    static void describe(engine::fields<skill_cannon>& f);

    glm::vec3 m_target_pos{0.0f};
    glm::vec3 m_start_pos{0.0f};
    float m_height = 0.0f;
    float m_max_time = 0.0f;
    float m_cur_time = 0.0f;
    float m_speed = 1.0f;
    engine::weak<engine::object> m_trail;
    std::vector<engine::weak<engine::object>> m_release_effects;
    float m_destroy_time = 0.0f;

    void start() override;
    void update() override;

private:
    void land();
};

}  // namespace game
