#pragma once
// Base of the skill effect components on effect objects: the skill their hits resolve with.
#include <memory>

#include "engine/core/component.h"

namespace game {

class skill;

class skill_base : public engine::component {
public:
    std::shared_ptr<skill> m_skill;
};

}  // namespace game
