#pragma once
// The challenge tasks of the current chapter, beside the root object.
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace game {

class task_manager : public engine::component {
public:
    // Becomes the root's task list when it has none.
    void awake() override;
    // An event of that task type and value (type 1: a death, by unit-table id) feeds the current task.
    void task(std::int32_t type, const std::string& value);
};

}  // namespace game
