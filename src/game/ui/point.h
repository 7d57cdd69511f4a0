#pragma once
// The pointing icon ("ui_others/pointicon") that ui_manager::point places over an object; it
// goes as soon as the player presses a button.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class point : public engine::component {
public:
    static void describe(engine::fields<point>&) {}

    // Moves the icon over `target` (its pivot on the target's) and shows it.
    void show_over(engine::object& target);
    // Hides the icon in a frame in which a key, mouse button or finger went down and the press
    // went to a button.
    void update() override;
};

}  // namespace game
