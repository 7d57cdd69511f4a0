#pragma once
// The promotion panel: a video, the promotion code to copy and the promotion link to open.
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

// "ui_ad".
class ui_ad : public engine::component {
public:
    static void describe(engine::fields<ui_ad>& f) {
        f("m_ad_url", &ui_ad::m_ad_url)("m_ad_code", &ui_ad::m_ad_code);
    }
    void start() override;
    void on_enable() override;
    void update() override;

    std::string m_ad_url;
    std::string m_ad_code;

private:
    // The play button and the cover show while the video does not play.
    void show_cover();
};

}  // namespace game
