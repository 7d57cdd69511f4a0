#pragma once
// The widget of a screen's child by path; null (and logged as "uiNameError") when the child or
// its widget is missing, so a screen built without it shows less but keeps working.
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace game {

template <class Widget>
Widget* child_widget(engine::object& screen, std::string_view path) {
    engine::object* child = screen.find(path);
    Widget* w = child ? child->get_component<Widget>() : nullptr;
    if (!w) engine::log::error("uiNameError " + screen.name() + "/" + std::string(path));
    return w;
}

// Sets the text of the text widget at `path`, when there is one.
void set_child_text(engine::object& screen, std::string_view path, const std::string& text);

}  // namespace game
