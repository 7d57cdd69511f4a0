#pragma once
// The notice board and the advertisement screen; their bodies come with the online notices. For
// now the board shows itself and the advertisement screen keeps its address and code.
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

// "ui_others/ui_notice".
class ui_notice : public engine::component {
public:
    void show_notice();
};

// "ui_ad".
class ui_ad : public engine::component {
public:
    static void describe(engine::fields<ui_ad>& f) {
        f("m_ad_url", &ui_ad::m_ad_url)("m_ad_code", &ui_ad::m_ad_code);
    }
    std::string m_ad_url;
    std::string m_ad_code;
};

}  // namespace game
