#pragma once
// Hands presses of the left mouse button, of fingers and of keys standing in for fingers
// (key_touch_table) to the widgets under them, and the mouse wheel to the scroll view under the
// mouse. Positions are the root rect's pixels, y up.
//
// The press goes to the topmost rect under the pointer (the last one drawn: top-level objects
// in creation order, each tree in drawing order; what a scroll view hides outside its viewport
// and what a canvas group lets through do not count) that has a shown image, raw image, button,
// toggle, input field, slider or joystick, and from it to the nearest of these on that rect or
// above it: a button, toggle, input field, slider, joystick, or an event trigger with entries
// for down, up or click. Anything else swallows it: a plain image (a mask), a widget that is
// not interactable, anything under a canvas group that is not.
//   button      clicks when the press ends over it, also when it began in the same frame
//   toggle      flips likewise
//   input field begins an edit; a press anywhere else ends it
//   slider      its value follows the pointer across its rect while pressed
//   joystick    the input's joystick drag is the pointer's offset from the rect's centre over
//               half the rect's shorter side; zero when the press ends
//   event trigger  down at once; up when the press ends, wherever; a click when it ends over it
// A press that moves drag_threshold pixels from where it began becomes a drag of the nearest
// scroll view or event trigger with drag entries on or above the rect it began on (not for a
// slider or joystick): begin, then a drag for each move, and an end when the press ends, also
// off the object. A press that became a drag clicks nothing.
// While a field is being edited the key tables' keys press nothing (they are typed text).
// A press whose widget is destroyed or hidden meanwhile ends then, with nothing done.
//
// The window backend makes it once (world::service); from then on it runs every frame right
// after the input, before any update, so a click lands in the frame of its release.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine {

class event_trigger;
class input;
class input_field;
class key_touch_table;
class object;
class scroll_view;
class widget;

// How far (pixels) a press moves before it is a drag.
constexpr float drag_threshold = 10.0f;

class pointer_dispatch : public world_system {
public:
    explicit pointer_dispatch(world& w);

    void begin_frame() override;
    // Ends every press without a click or a value (the window lost focus); each pointer must
    // lift before it presses again. Drags in progress are ended.
    void cancel();

    // The tables whose keys act as fingers (a table adds itself while it is enabled).
    void add(key_touch_table& table);
    void remove(key_touch_table& table);

    // The object of the widget or event trigger the last press went to; null when that press
    // reached nothing (or was swallowed) and once the object is destroyed.
    object* selected() const { return m_selected.get(); }

private:
    enum class source { mouse, touch, key };
    struct pointer_id {
        source from = source::mouse;
        int id = 0;  // the touch's id, the key table's row
        weak<key_touch_table> table;
        friend bool operator==(const pointer_id&, const pointer_id&) = default;
    };
    struct press {
        pointer_id who;
        weak<widget> target;  // null: swallowed, nothing there, or ended early
        weak<event_trigger> trigger;  // takes down, up and click when no widget does
        weak<scroll_view> drag_view;  // what a drag of this press moves: one of the two
        weak<event_trigger> drag_trigger;
        glm::vec2 start{0.0f};
        glm::vec2 at{0.0f};
        bool dragging = false;
        bool drives_joystick = false;
    };
    // What a press at a point reaches.
    struct reach {
        widget* target = nullptr;
        event_trigger* trigger = nullptr;
        scroll_view* drag_view = nullptr;
        event_trigger* drag_trigger = nullptr;
    };

    // The rect's object a press at `point` lands on, null when none; `interactable` tells
    // whether a canvas group above it refuses presses.
    const object* hit_at(glm::vec2 point, bool& interactable) const;
    reach reach_at(glm::vec2 point) const;
    // The widget a press at `point` goes to; null when nothing takes it or it is swallowed.
    widget* target_at(glm::vec2 point) const { return reach_at(point).target; }
    void begin(const pointer_id& who, glm::vec2 at);
    void begin_empty(const pointer_id& who);
    void move(const pointer_id& who, glm::vec2 at);
    void end(const pointer_id& who, glm::vec2 at);
    press* find(const pointer_id& who);
    void follow(press& p, glm::vec2 from, bool may_begin_drag = true);
    void drop_target(press& p);
    void end_drag(press& p);
    void focus(widget* target);
    void dispatch_wheel();
    void dispatch_mouse();
    void dispatch_touches();
    void dispatch_keys();

    world& m_world;
    input& m_input;
    std::vector<press> m_presses;
    std::vector<weak<key_touch_table>> m_tables;
    weak<input_field> m_focus;  // the field being edited
    weak<object> m_selected;
};

}  // namespace engine
