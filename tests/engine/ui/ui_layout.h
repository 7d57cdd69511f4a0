#pragma once
// Rects for UI test screens: placed by their lower-left corner and size in the parent's
// rectangle, or stretched over all of it.
#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/ui/rect.h"

namespace ui_layout {

inline engine::object& place(engine::object& parent, const char* name, glm::vec2 min, glm::vec2 size) {
    engine::object& o = parent.create_child(name);
    auto& r = o.add_component<engine::rect>();
    r.set_anchor_min({0, 0});
    r.set_anchor_max({0, 0});
    r.set_pivot({0, 0});
    r.set_anchored_position(min);
    r.set_size_delta(size);
    return o;
}

inline engine::object& stretch(engine::object& parent, const char* name) {
    engine::object& o = parent.create_child(name);
    auto& r = o.add_component<engine::rect>();
    r.set_anchor_min({0, 0});
    r.set_anchor_max({1, 1});
    r.set_size_delta({0, 0});
    return o;
}

}  // namespace ui_layout
