#pragma once
// The rectangle of a UI element, laid out in its parent's rectangle: the anchors are points of
// the parent's rectangle as fractions (min and max; equal anchors give a fixed size, apart
// ones stretch), the pivot is the fraction of this rectangle that sits at the anchored
// position (an offset from the anchors' point under the pivot), and the size delta is added to
// the anchors' span. A rect with no rect above it is the root: it covers the resolution.
// Coordinates are pixels with y up; siblings draw in child order, later ones on top.
#include <glm/glm.hpp>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/ui/widget.h"

namespace engine {

struct rectangle {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 max() const { return min + size; }
    friend bool operator==(const rectangle&, const rectangle&) = default;
};

class rect : public widget {
public:
    static void describe(fields<rect>& f) {
        f("m_anchor_min", &rect::anchor_min, &rect::set_anchor_min);
        f("m_anchor_max", &rect::anchor_max, &rect::set_anchor_max);
        f("m_pivot", &rect::pivot, &rect::set_pivot);
        f("m_anchored_position", &rect::anchored_position, &rect::set_anchored_position);
        f("m_size_delta", &rect::size_delta, &rect::set_size_delta);
    }

    glm::vec2 anchor_min() const { return m_anchor_min; }
    glm::vec2 anchor_max() const { return m_anchor_max; }
    glm::vec2 pivot() const { return m_pivot; }
    glm::vec2 anchored_position() const { return m_anchored_position; }
    glm::vec2 size_delta() const { return m_size_delta; }
    void set_anchor_min(glm::vec2 v) { change(m_anchor_min, v); }
    void set_anchor_max(glm::vec2 v) { change(m_anchor_max, v); }
    void set_pivot(glm::vec2 v) { change(m_pivot, v); }
    void set_anchored_position(glm::vec2 v) { change(m_anchored_position, v); }
    void set_size_delta(glm::vec2 v) { change(m_size_delta, v); }

    // The rect this one is laid out in (the nearest above it), or null for a root.
    rect* parent_rect() const;
    // The rectangle relative to the parent's lower-left corner (for a root: the resolution).
    rectangle rect_in_parent() const;
    // The rectangle in screen pixels, from the screen's lower-left corner.
    rectangle screen_rect() const;
    // Where the pivot sits in screen pixels; setting it moves the anchored position there.
    glm::vec2 screen_position() const;
    void set_screen_position(glm::vec2 pixels);
    // The active rects under this one (itself first) in drawing order: parents before their
    // children, siblings in child order.
    std::vector<rect*> draw_order() const;

private:
    rectangle layout_in(glm::vec2 parent_size) const;

    glm::vec2 m_anchor_min{0.5f};
    glm::vec2 m_anchor_max{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_anchored_position{0.0f};
    glm::vec2 m_size_delta{100.0f};
};

}  // namespace engine
