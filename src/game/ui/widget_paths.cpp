/*
 * Writes text through child_widget, so a missing text widget is logged and otherwise ignored.
 */
#include "game/ui/widget_paths.h"

#include "engine/ui/text.h"

namespace game {

void set_child_text(engine::object& screen, std::string_view path, const std::string& text) {
    if (auto* t = child_widget<engine::text>(screen, path)) t->set_text(text);
}

}  // namespace game
