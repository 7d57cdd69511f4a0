#pragma once
// The quick-bar item choice ("ui_others/ui_select_item"); its body comes with the inventory
// screens. For now it keeps the action and shows itself.
#include <cstdint>
#include <functional>

#include "engine/core/component.h"

namespace game {

class ui_select_item : public engine::component {
public:
    void Init(std::function<void(std::int32_t)> action);
    std::function<void(std::int32_t)> m_action;
};

}  // namespace game
