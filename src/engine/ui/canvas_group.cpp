/*
 * Registers the canvas group and limits its alpha before passing it to `change`.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

namespace engine {

static const register_component<canvas_group> registration{"canvas_group"};

void canvas_group::set_alpha(float a) {
    // `std::clamp` would let NaN through.
    if (std::isnan(a)) return;
    change(m_alpha, std::clamp(a, 0.0f, 1.0f));
}

}  // namespace engine
