#pragma once
// The screen manager: screens are children of one screen root, shown and hidden by name.
#include <string>
#include <string_view>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class ui_manager : public engine::component {
public:
    static void describe(engine::fields<ui_manager>& f) { f("m_root", &ui_manager::m_root); }

    // Activates the screen "ui_login" under the screen root; false when there is none.
    bool show_login();
    // `value` in the text widgets' rich-text colour tag: <color="#code">value</color>.
    static std::string set_color(std::string_view value, std::string_view color_code);

    engine::weak<engine::object> m_root;  // the screen root
};

}  // namespace game
