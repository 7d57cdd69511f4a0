#pragma once
// The story panel ("ui_others/ui_story"): a plain panel the screen manager switches on and off
// around the opening (ui_manager::show_story). The layout sets its fields; nothing reads them.
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/scroll_view.h"

namespace game {

class ui_story : public engine::component {
public:
    static void describe(engine::fields<ui_story>& f) {
        f("m_scroll", &ui_story::m_scroll)("m_speed", &ui_story::m_speed)("m_action", &ui_story::m_action);
    }

    engine::weak<engine::scroll_view> m_scroll;
    float m_speed = 0.0f;
    std::string m_action;  // the name of an action, as the layout writes it

    // The panel does nothing by itself.
    void show_story() {}
};

}  // namespace game
