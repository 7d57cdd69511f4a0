/*
 * Flattens a UI tree into a list by a depth-first walk, parents before children, so later entries
 * lie over earlier ones. What comes from above (the visible area, the alpha and the two pointer
 * flags) is passed down by value, so one branch's changes do not reach its siblings. collect_drawn
 * gathers the groups above its starting object first, then walk does the rest.
 */
#include "engine/ui/drawn_rects.h"

#include <limits>

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"

namespace engine {

namespace {

struct inherited {
    rectangle seen;
    float alpha = 1.0f;
    bool raycast = true;
    bool interactable = true;
};

void apply_group(const object& o, inherited& state) {
    if (const auto* group = o.get_component<canvas_group>(); group && group->enabled()) {
        state.alpha *= group->alpha();
        state.raycast = state.raycast && group->blocks_raycasts();
        state.interactable = state.interactable && group->interactable();
    }
}

void walk(const object& o, inherited state, std::vector<drawn_rect>& out) {
    if (!o.active_self()) return;
    // Applied before the rect is recorded, so a group counts for its own object too: 0.5 from
    // above and 0.5 here record 0.25.
    apply_group(o, state);
    if (rect* r = o.get_component<rect>())
        out.push_back({r, r->screen_rect(), state.seen, state.alpha, state.raycast, state.interactable});
    // Narrowed after the push: a view clips its children, not its own rect.
    if (const auto* view = o.get_component<scroll_view>(); view && view->enabled())
        if (const rect* port = view->viewport()) state.seen = intersect(state.seen, port->screen_rect());
    for (const auto& child : o.children()) walk(*child, state, out);
}

}  // namespace

bool contains(const rectangle& r, glm::vec2 p) {
    return p.x >= r.min.x && p.y >= r.min.y && p.x < r.max().x && p.y < r.max().y;
}

rectangle intersect(const rectangle& a, const rectangle& b) {
    const glm::vec2 low = glm::max(a.min, b.min);
    const glm::vec2 high = glm::min(a.max(), b.max());
    // Rectangles that do not meet would get a negative size; clamped to zero they contain no
    // point, as contains excludes the far edge.
    return {low, glm::max(high - low, glm::vec2(0.0f))};
}

void collect_drawn(const object& top, std::vector<drawn_rect>& out) {
    constexpr float far = std::numeric_limits<float>::max() / 4.0f;
    inherited everywhere;
    everywhere.seen = {glm::vec2(-far), glm::vec2(2.0f * far)};
    // The groups above the top count too.
    for (const object* above = top.parent(); above; above = above->parent()) {
        if (!above->active_self()) return;
        apply_group(*above, everywhere);
    }
    walk(top, everywhere, out);
}

}  // namespace engine
