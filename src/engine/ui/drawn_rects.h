#pragma once
// The shown rects of a UI tree in drawing order, with what the canvas groups and scroll views
// above them make of them: the opacity they are drawn with, the screen area they are seen in (a
// scroll view shows what lies under it only inside its viewport), whether the pointer stops at
// them and whether their widgets may take presses. The renderer and the pointer dispatch read
// the same list.
#include <vector>

#include "engine/ui/rect.h"

namespace engine {

class object;

struct drawn_rect {
    rect* r = nullptr;
    rectangle box;           // in screen pixels
    rectangle seen;          // the part of the screen it may show in
    float alpha = 1.0f;      // the canvas groups' alphas on and above it, multiplied
    bool raycast = true;     // no group on or above it lets the pointer through
    bool interactable = true;
};

// Appends the shown rects under `top` (itself included), skipping inactive branches. The first
// rect met on each branch is laid out from the screen.
void collect_drawn(const object& top, std::vector<drawn_rect>& out);

bool contains(const rectangle& r, glm::vec2 p);
rectangle intersect(const rectangle& a, const rectangle& b);

}  // namespace engine
