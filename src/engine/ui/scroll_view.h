#pragma once
// A scroll view: its content rect (laid out in the viewport) moves inside the viewport rect
// (its own rect when none is set), vertically and/or horizontally, by a drag, the mouse wheel
// or code, never past the content's edges; the content shows only inside the viewport.
// `normalized_position` runs 0 to 1 on each axis: x 0 at the left edge, y 1 at the top (content
// that fits sits at the top left). Listeners hear every change of it.
//
// The snapping form (`m_snap`) settles on the content child nearest the viewport's centre when
// a drag or a wheel turn ends, moving at `m_snap_speed` pixels a second of real time;
// `scroll_to(index)` settles on that child. The child settled on is `selected_index`, told to
// its listeners when it changes.
#include <glm/glm.hpp>

#include "engine/assets/component_registry.h"
#include "engine/core/handle.h"
#include "engine/ui/listeners.h"
#include "engine/ui/rect.h"
#include "engine/ui/widget.h"

namespace engine {

class scroll_view : public widget {
public:
    static void describe(fields<scroll_view>& f) {
        f("m_content", &scroll_view::m_content);
        f("m_viewport", &scroll_view::m_viewport);
        f("m_vertical", &scroll_view::m_vertical);
        f("m_horizontal", &scroll_view::m_horizontal);
        f("m_scroll_sensitivity", &scroll_view::m_scroll_sensitivity);
        f("m_snap", &scroll_view::m_snap);
        f("m_snap_speed", &scroll_view::m_snap_speed);
    }

    glm::vec2 normalized_position() const;
    // Each axis clamped to [0, 1]; a disabled axis or one whose content fits stays.
    void set_normalized_position(glm::vec2 p);
    float vertical_normalized_position() const { return normalized_position().y; }
    void set_vertical_normalized_position(float y) { set_normalized_position({normalized_position().x, y}); }
    float horizontal_normalized_position() const { return normalized_position().x; }
    void set_horizontal_normalized_position(float x) { set_normalized_position({x, normalized_position().y}); }
    listeners<glm::vec2>& on_value_changed() { return m_on_value_changed; }

    // A drag (from the pointer dispatch): the content follows the pointer's moves; a settling
    // stops while the drag lasts.
    void begin_drag();
    void drag(glm::vec2 delta);
    void end_drag();
    // Wheel turns, positive away from the user: the view moves up (or left without a vertical axis).
    void scroll(float turns);

    // Settles on the content child at that index; false when there is no such child.
    bool scroll_to(int index);
    int selected_index() const { return m_selected; }
    listeners<int>& on_selected_changed() { return m_on_selected_changed; }
    bool settling() const { return m_settling; }

    void update() override;

    // The viewport in use: the set one, else its own rect.
    rect* viewport() const;

    weak<rect> m_content;
    weak<rect> m_viewport;
    bool m_vertical = true;
    bool m_horizontal = true;
    float m_scroll_sensitivity = 40.0f;  // pixels a wheel turn
    bool m_snap = false;
    float m_snap_speed = 2000.0f;  // pixels a second

private:
    // The content's lower-left corner in the viewport, kept within its range and on the
    // enabled axes; listeners hear the change.
    void move_content_to(glm::vec2 corner);
    glm::vec2 content_corner() const;
    glm::vec2 clamp_corner(glm::vec2 corner) const;
    // Where the content's corner sits with that child at the viewport's centre (clamped).
    glm::vec2 corner_centring(const rect& child) const;
    int nearest_child() const;
    void settle_on(int index);

    bool m_dragging = false;
    bool m_settling = false;
    glm::vec2 m_settle_at{0.0f};
    int m_selected = 0;
    listeners<glm::vec2> m_on_value_changed;
    listeners<int> m_on_selected_changed;
};

}  // namespace engine
