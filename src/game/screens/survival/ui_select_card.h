#pragma once
// The card choice of a survival run ("ui_others/ui_select_card"); its body comes with the
// survival screens. For now it keeps the level and shows itself.
#include <cstdint>

#include "engine/core/component.h"

namespace game {

class ui_select_card : public engine::component {
public:
    void show(std::int32_t level);
    std::int32_t m_level = 0;
};

}  // namespace game
