#pragma once
// One skill choice of a unit's AI, read from the unit's description. Its values replace the
// skill table's own for this unit's skill.
#include <cstdint>
#include <memory>
#include <string>

namespace game {

class skill;

struct skill_controller {
    std::int32_t m_skill_index = 0;  // index into the unit row's skill list, not a skill id
    std::string m_name;
    std::int32_t m_type = 0;  // 2: never chosen automatically; -1: last resort; 0: also the general choice
    float m_min_hp = 0.0f;    // own hp ratio window
    float m_max_hp = 0.0f;
    float m_min_dis = 0.0f;  // distance window to the target, both ends exclusive
    float m_max_dis = 0.0f;
    float m_cd = 0.0f;
    float m_time = 0.0f;
    std::string m_action;
    std::shared_ptr<skill> m_skill;  // the instance made from this entry by the AI
    std::string m_next;
};

}  // namespace game
