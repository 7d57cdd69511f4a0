/*
 * Lays rects out by recursion up the object tree: each takes its size from the rect above it, up
 * to a root that takes the application's resolution. Nothing is cached, so a changed anchor or
 * parent shows in the next query.
 */
#include "engine/ui/rect.h"

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

static const register_component<rect> registration{"rect"};

rect* rect::parent_rect() const {
    const object* above = owner().parent();
    return above ? above->get_component_in_parent<rect>() : nullptr;
}

rectangle rect::layout_in(glm::vec2 parent_size) const {
    const glm::vec2 low = m_anchor_min * parent_size;
    const glm::vec2 high = m_anchor_max * parent_size;
    rectangle r;
    r.size = high - low + m_size_delta;
    // In an 800 wide parent, anchors 0 and 1, pivot 0.5 and size delta -20 give width 780, pivot
    // at 400 and min 10.
    const glm::vec2 pivot_at = low + (high - low) * m_pivot + m_anchored_position;
    r.min = pivot_at - r.size * m_pivot;
    return r;
}

rectangle rect::rect_in_parent() const {
    if (const rect* above = parent_rect()) return layout_in(above->rect_in_parent().size);
    const auto& app = get_world().service<application>();
    return {glm::vec2(0.0f), glm::vec2(app.resolution_width(), app.resolution_height())};
}

rectangle rect::screen_rect() const {
    const rect* above = parent_rect();
    if (!above) return rect_in_parent();
    const rectangle outer = above->screen_rect();
    rectangle r = layout_in(outer.size);
    r.min += outer.min;
    return r;
}

glm::vec2 rect::screen_position() const {
    const rectangle r = screen_rect();
    return r.min + r.size * m_pivot;
}

// Moving the anchored position shifts the pivot pixel for pixel, so adding the missing distance is
// enough.
void rect::set_screen_position(glm::vec2 pixels) {
    set_anchored_position(m_anchored_position + pixels - screen_position());
}

namespace {

// An inactive object hides its whole subtree; one without a rect is passed through to its
// children.
void collect_draw_order(const object& o, std::vector<rect*>& out) {
    if (!o.active_self()) return;
    if (auto* r = o.get_component<rect>()) out.push_back(r);
    for (const auto& child : o.children()) collect_draw_order(*child, out);
}

}  // namespace

std::vector<rect*> rect::draw_order() const {
    std::vector<rect*> out;
    if (owner().active_in_hierarchy()) collect_draw_order(owner(), out);
    return out;
}

}  // namespace engine
