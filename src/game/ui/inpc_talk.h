#pragma once
// A tabbed screen (blacksmith, warehouse, shops) that opens on a given tab.
#include <cstdint>

namespace game {

class INpcTalk {
public:
    virtual ~INpcTalk() = default;
    // Opens the screen on tab `index`; false when the screen refuses it.
    virtual bool show_tab(std::int32_t index) = 0;
};

}  // namespace game
