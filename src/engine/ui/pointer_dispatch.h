#pragma once
// Hands presses of the left mouse button, of fingers and of keys standing in for fingers
// (key_touch_table) to the widgets under them. Positions are the root rect's pixels, y up.
//
// The press goes to the topmost rect under the pointer (the last one drawn: top-level objects
// in creation order, each tree in rect::draw_order) that has a shown image, button, slider or
// joystick, and from it to the nearest button, slider or joystick on that rect or above it.
// Anything else swallows it: a plain image (a mask), a button that is not interactable.
//   button    clicks when the press ends over it, also when it began in the same frame
//   slider    its value follows the pointer across its rect while pressed
//   joystick  the input's joystick drag is the pointer's offset from the rect's centre over half
//             the rect's shorter side; zero when the press ends
// A press whose widget is destroyed or hidden meanwhile ends then, with nothing done.
//
// The window backend makes it once (world::service); from then on it runs every frame right
// after the input, before any update, so a click lands in the frame of its release.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine {

class input;
class key_touch_table;
class widget;

class pointer_dispatch : public world_system {
public:
    explicit pointer_dispatch(world& w);

    void begin_frame() override;
    // Ends every press without a click or a value (the window lost focus); each pointer must
    // lift before it presses again.
    void cancel();

    // The tables whose keys act as fingers (a table adds itself while it is enabled).
    void add(key_touch_table& table);
    void remove(key_touch_table& table);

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
        glm::vec2 at{0.0f};
        bool drives_joystick = false;
    };

    // The widget a press at `point` goes to; null when nothing takes it or it is swallowed.
    widget* target_at(glm::vec2 point) const;
    void begin(const pointer_id& who, glm::vec2 at);
    void begin_empty(const pointer_id& who);
    void move(const pointer_id& who, glm::vec2 at);
    void end(const pointer_id& who, glm::vec2 at);
    press* find(const pointer_id& who);
    void follow(press& p);
    void drop_target(press& p);
    void dispatch_mouse();
    void dispatch_touches();
    void dispatch_keys();

    world& m_world;
    input& m_input;
    std::vector<press> m_presses;
    std::vector<weak<key_touch_table>> m_tables;
};

}  // namespace engine
