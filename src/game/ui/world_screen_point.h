#pragma once
// Keeps a screen element over a point of the world, as the hero's camera sees it.
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class world_screen_point : public engine::component {
public:
    static void describe(engine::fields<world_screen_point>& f) { f("m_root", &world_screen_point::m_root); }

    engine::weak<engine::object> m_root;  // the followed point

    // Places the element's rectangle at the followed point's pixel, counted from the screen's
    // centre (the screen root's anchor); nothing without a point, a camera or a rectangle.
    void late_update() override;
};

}  // namespace game
