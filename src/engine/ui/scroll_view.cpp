/*
 * Moves a content rect inside a viewport by changing its anchored position. Drags, wheel turns,
 * normalized positions and settling all end in move_content_to, which clamps the corner, holds
 * disabled axes still and tells listeners. Snapping only picks a target corner; update then walks
 * the content there over the following frames, unless a drag is in progress.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

static const register_component<scroll_view> registration{"scroll_view"};

namespace {

// The corner's allowed span on one axis: from the far edge (content's end at the viewport's)
// to 0. Content that fits has one place: `fits`.
struct span {
    float low, high;
};
// In a viewport 200 high, content 500 high may have its corner from -300 to 0; content 150 high is
// pinned at 50, so the tops meet.
span axis_span(float viewport_side, float content_side, float fits) {
    const float far = viewport_side - content_side;
    return far < 0.0f ? span{far, 0.0f} : span{fits, fits};
}

}  // namespace

rect* scroll_view::viewport() const {
    if (rect* set = m_viewport.get()) return set;
    return owner().get_component<rect>();
}

glm::vec2 scroll_view::content_corner() const {
    const rect* content = m_content.get();
    return content ? content->rect_in_parent().min : glm::vec2(0.0f);
}

glm::vec2 scroll_view::clamp_corner(glm::vec2 corner) const {
    const rect* content = m_content.get();
    const rect* view = viewport();
    if (!content || !view) return corner;
    const glm::vec2 v = view->rect_in_parent().size, c = content->rect_in_parent().size;
    // Content that fits sits at the top left.
    const span x = axis_span(v.x, c.x, 0.0f), y = axis_span(v.y, c.y, v.y - c.y);
    return {std::clamp(corner.x, x.low, x.high), std::clamp(corner.y, y.low, y.high)};
}

// With a range of 300, a corner at -300 reads 1 on y (top) and a corner at 0 reads 0 (bottom). An
// axis without range reads its resting place instead of dividing by zero or a negative.
glm::vec2 scroll_view::normalized_position() const {
    const rect* content = m_content.get();
    const rect* view = viewport();
    if (!content || !view) return {0.0f, 1.0f};
    const glm::vec2 range = content->rect_in_parent().size - view->rect_in_parent().size;
    const glm::vec2 corner = content_corner();
    // 0 - corner, not -corner: a corner at 0 reads 0, not -0.
    return {range.x > 0.0f ? (0.0f - corner.x) / range.x : 0.0f, range.y > 0.0f ? (0.0f - corner.y) / range.y : 1.0f};
}

void scroll_view::set_normalized_position(glm::vec2 p) {
    const rect* content = m_content.get();
    const rect* view = viewport();
    // NaN is refused here because it compares false with everything, so clamping could not bring
    // it into range.
    if (!content || !view || std::isnan(p.x) || std::isnan(p.y)) return;
    const glm::vec2 range = content->rect_in_parent().size - view->rect_in_parent().size;
    p = glm::clamp(p, glm::vec2(0.0f), glm::vec2(1.0f));
    move_content_to({-p.x * range.x, -p.y * range.y});
}

void scroll_view::move_content_to(glm::vec2 corner) {
    rect* content = m_content.get();
    if (!content) return;
    const glm::vec2 now = content_corner();
    corner = clamp_corner(corner);
    // Restored after the clamp, so a disabled axis stays put even when its corner lies outside the
    // span.
    if (!m_horizontal) corner.x = now.x;
    if (!m_vertical) corner.y = now.y;
    if (corner == now) return;
    const glm::vec2 before = normalized_position();
    content->set_anchored_position(content->anchored_position() + (corner - now));
    // The corner can move while the normalized position does not, as when content that fits is put
    // in its place; listeners hear nothing then.
    if (const glm::vec2 after = normalized_position(); after != before) m_on_value_changed.invoke(after);
}

void scroll_view::begin_drag() {
    m_dragging = true;
    m_settling = false;
}

// The delta is added to the clamped corner, so movement past an edge is not stored up: the content
// follows as soon as the pointer turns back.
void scroll_view::drag(glm::vec2 delta) {
    if (m_dragging) move_content_to(content_corner() + delta);
}

void scroll_view::end_drag() {
    if (!m_dragging) return;
    m_dragging = false;
    if (m_snap) settle_on(nearest_child());
}

void scroll_view::scroll(float turns) {
    if (std::isnan(turns) || turns == 0.0f) return;
    // With the default sensitivity of 40, one turn away from the user takes a vertical corner from
    // -100 to -140. The vertical axis wins when both are enabled.
    const float step = turns * m_scroll_sensitivity;
    // The view moving up is the content moving down.
    move_content_to(content_corner() + (m_vertical ? glm::vec2(0.0f, -step) : glm::vec2(step, 0.0f)));
    if (m_snap && !m_dragging) settle_on(nearest_child());
}

// In a viewport 200 wide with content 500 wide, a child spanning 400 to 500 would need corner 100
// - 450 = -350; the clamp gives -300, so an edge child may settle off centre.
glm::vec2 scroll_view::corner_centring(const rect& child) const {
    const rect* view = viewport();
    const rectangle in_content = child.rect_in_parent();
    const glm::vec2 centre = in_content.min + in_content.size * 0.5f;
    const glm::vec2 view_centre = view ? view->rect_in_parent().size * 0.5f : glm::vec2(0.0f);
    return clamp_corner(view_centre - centre);
}

int scroll_view::nearest_child() const {
    const rect* content = m_content.get();
    if (!content) return -1;
    const glm::vec2 corner = content_corner();
    const auto& children = content->owner().children();
    int best = -1;
    float best_distance = 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const rect* child = children[i]->active_self() ? children[i]->get_component<rect>() : nullptr;
        if (!child) continue;
        // The corner that centres it is as far from the corner now as it is from the centre.
        glm::vec2 off = corner_centring(*child) - corner;
        if (!m_horizontal) off.x = 0.0f;
        if (!m_vertical) off.y = 0.0f;
        const float d = glm::length(off);
        // Children near an edge can share one clamped corner; the strict comparison then keeps the
        // lowest index.
        if (best < 0 || d < best_distance) {
            best = static_cast<int>(i);
            best_distance = d;
        }
    }
    return best;
}

bool scroll_view::scroll_to(int index) {
    const rect* content = m_content.get();
    if (!content || index < 0 || index >= static_cast<int>(content->owner().children().size()) ||
        !content->owner().children()[static_cast<std::size_t>(index)]->get_component<rect>())
        return false;
    settle_on(index);
    return true;
}

// The index must be -1 or that of a child with a rect, which nearest_child and scroll_to ensure.
// The target corner is worked out once, here. Listeners are called last, so one that calls
// scroll_to replaces this target.
void scroll_view::settle_on(int index) {
    const rect* content = m_content.get();
    if (!content || index < 0) return;
    const rect* child = content->owner().children()[static_cast<std::size_t>(index)]->get_component<rect>();
    m_settle_at = corner_centring(*child);
    m_settling = true;
    if (index != m_selected) {
        m_selected = index;
        m_on_selected_changed.invoke(m_selected);
    }
}

void scroll_view::update() {
    if (!m_settling || m_dragging) return;
    const glm::vec2 now = content_corner();
    glm::vec2 to = m_settle_at;
    if (!m_horizontal) to.x = now.x;
    if (!m_vertical) to.y = now.y;
    const glm::vec2 left = to - now;
    const float step = m_snap_speed * static_cast<float>(get_world().time().unscaled_delta_time);
    // At 2000 pixels a second a 0.016 s frame moves 32 pixels, so 100 pixels take three full steps
    // and a last one of 4. Arriving here also keeps a zero length out of the division below; a
    // speed of zero or less jumps at once.
    if (glm::length(left) <= step || m_snap_speed <= 0.0f) {
        move_content_to(to);
        m_settling = false;
    } else {
        move_content_to(now + left / glm::length(left) * step);
    }
}

}  // namespace engine
