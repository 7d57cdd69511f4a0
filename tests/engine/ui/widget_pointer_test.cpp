// Toggles, input fields, scroll views, event triggers and canvas groups as the pointer
// dispatch drives them: the mouse, the wheel and typed text, frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/application.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/key_touch_table.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_layout.h"

namespace {

using engine::object;
using ui_layout::place;
using ui_layout::stretch;

// Has no members; the screen uses a single one as the owner of every callback it adds.
struct listener : engine::component {};

// A 400x300 screen: a toggle, an input field, a pad with an event trigger for every event, a
// list of five 50-pixel rows (buttons) in a 100x100 vertical scroll view, a group holding a
// button, and a button under a pane that lets the pointer through. F1 stands for a finger on
// the toggle.
struct screen {
    // Each callback writes a short text to the log through the captured this, so a screen must not
    // be moved or copied once built.
    screen() {
        w.service<engine::application>().set_resolution(400, 300, false);
        // Set before the key table is named below, so that the table can be found among the test
        // fixtures.
        w.service<engine::asset_db>().set_builtin_root(DELVE_TEST_DIR "/engine/ui/fixtures");
        canvas = &w.create_object("canvas");
        canvas->add_component<engine::rect>();
        heard_by = &w.create_object("listener").add_component<listener>();

        object& t = place(*canvas, "toggle", {10, 10}, {60, 30});
        t.add_component<engine::image>();
        flip = &t.add_component<engine::toggle>();
        flip->on_value_changed().add(*heard_by, [this](bool on) { heard(on ? "toggle on" : "toggle off"); });

        object& f = place(*canvas, "field", {10, 60}, {150, 30});
        f.add_component<engine::image>();
        field = &f.add_component<engine::input_field>();
        field->on_value_changed().add(*heard_by, [this](const std::string& s) { heard("field " + s); });
        // An ended edit logs "end " with the text, while the pad's end of a drag logs a bare
        // "end".
        field->on_end_edit().add(*heard_by, [this](const std::string& s) { heard("end " + s); });

        object& pad = place(*canvas, "pad", {10, 150}, {100, 100});
        pad.add_component<engine::image>();
        auto& trigger = pad.add_component<engine::event_trigger>();
        const std::pair<engine::event_trigger_type, const char*> events[] = {
            {engine::event_trigger_type::pointer_down, "down"}, {engine::event_trigger_type::pointer_up, "up"},
            {engine::event_trigger_type::pointer_click, "click"}, {engine::event_trigger_type::begin_drag, "begin"},
            {engine::event_trigger_type::drag, "drag"},          {engine::event_trigger_type::end_drag, "end"}};
        for (const auto& [type, name] : events)
            trigger.add_entry(type).callback.add(*heard_by, [this, type, name](const engine::pointer_event_data& e) {
                std::ostringstream out;
                out << name;
                // The movement is written for these two events alone; the other pad events log
                // just their name.
                if (type == engine::event_trigger_type::begin_drag || type == engine::event_trigger_type::drag)
                    out << " " << e.delta.x << " " << e.delta.y;
                heard(out.str());
            });

        object& l = place(*canvas, "list", {200, 100}, {100, 100});
        l.add_component<engine::image>();
        list = &l.add_component<engine::scroll_view>();
        list->m_horizontal = false;
        object& content = l.create_child("content");
        auto& c = content.add_component<engine::rect>();
        // Pinned to the view's top edge and as wide as the view, with the pivot at the upper-left
        // corner, so the list starts scrolled to the top. The height of 250 leaves 150 pixels to
        // scroll.
        c.set_anchor_min({0, 1});
        c.set_anchor_max({1, 1});
        c.set_pivot({0, 1});
        c.set_size_delta({0, 250});
        list->m_content = &c;
        for (int i = 0; i < 5; ++i) {
            const std::string name = std::to_string(i);
            // Rows run downwards: row 0 has its lower edge at 200 in the content and covers 150 to
            // 200 on the screen. Row 2 covers 50 to 100, just below the view, whose lower edge is
            // at 100.
            object& row = place(content, name.c_str(), {0, 200.0f - 50.0f * i}, {100, 50});
            row.add_component<engine::image>();
            row.add_component<engine::button>().on_click().add(*heard_by, [this, name] { heard("row " + name); });
        }
        list->on_value_changed().add(*heard_by, [this](glm::vec2 p) {
            std::ostringstream out;
            // The stream prints six significant digits, which is why the expected texts read
            // 0.733333 and 0.0666667.
            out << "scroll " << p.y;
            heard(out.str());
        });

        group_object = &place(*canvas, "group", {320, 10}, {60, 30});
        group = &group_object->add_component<engine::canvas_group>();
        // The button is on a child, so the group's settings have to reach down the tree to affect
        // it.
        object& inner = stretch(*group_object, "inner");
        inner.add_component<engine::image>();
        inner.add_component<engine::button>().on_click().add(*heard_by, [this] { heard("inner"); });

        object& under = place(*canvas, "under", {320, 60}, {60, 30});
        under.add_component<engine::image>();
        under.add_component<engine::button>().on_click().add(*heard_by, [this] { heard("under"); });
        // Same place as the button before it, but a later sibling and so on top. Without the
        // setting two lines down it would stand between the pointer and that button.
        object& glass = place(*canvas, "glass", {320, 60}, {60, 30});
        glass.add_component<engine::image>();
        glass.add_component<engine::canvas_group>().set_blocks_raycasts(false);

        canvas->add_component<engine::key_touch_table>().set_table("key_touch_widgets");
        // The result is not kept: the call is there so that the world has the dispatch, which then
        // does its work inside step().
        w.service<engine::pointer_dispatch>();
    }
    void heard(std::string what) { log.push_back(std::move(what)); }
    // What the frame's listeners heard, in order.
    std::string frame() {
        // The log may already hold texts set off directly by the frame's feed; they come out
        // together with those of the step.
        w.step(0.02f);
        std::string out;
        for (std::size_t i = 0; i < log.size(); ++i) out += (i ? "," : "") + log[i];
        // Emptied so that the next frame reports just its own events.
        log.clear();
        return out;
    }
    engine::input& in() { return w.service<engine::input>(); }

    engine::world w;
    object* canvas = nullptr;
    object* group_object = nullptr;
    engine::toggle* flip = nullptr;
    engine::input_field* field = nullptr;
    engine::scroll_view* list = nullptr;
    engine::canvas_group* group = nullptr;
    listener* heard_by = nullptr;
    std::vector<std::string> log;
};

using feed = std::function<void(screen&)>;

// Screen points chosen to fall inside one widget each. on_row2 lies in a row but outside the
// list's view, and empty is clear of all the widgets: above the pad's top at 250 and left of the
// list at 200.
const glm::vec2 on_toggle{40, 25}, on_field{80, 75}, on_pad{60, 200}, on_row0{250, 175}, on_row2{250, 75},
    on_group{350, 25}, on_glass{350, 75}, empty{180, 280};

// Feeds touch the input and nothing else; the widgets react when the frame is stepped. The
// position is set with the press so that the press lands there.
feed mouse_down(glm::vec2 at) {
    return [at](screen& s) {
        s.in().set_mouse_position(at);
        s.in().press(engine::mouse_button::left);
    };
}
feed mouse_to(glm::vec2 at) {
    return [at](screen& s) { s.in().set_mouse_position(at); };
}
// Move and release fall in the same frame, so a jump to a far point gives the widgets no frame in
// which the button is held there.
feed mouse_up(glm::vec2 at) {
    return [at](screen& s) {
        s.in().set_mouse_position(at);
        s.in().release(engine::mouse_button::left);
    };
}
// Press and release both arrive before one step, so the dispatch has to see a full click within a
// single frame.
feed tap(glm::vec2 at) {
    return [at](screen& s) {
        mouse_down(at)(s);
        s.in().release(engine::mouse_button::left);
    };
}
// Keeps the pointer and not a copy, so the text has to outlive the feed; the string literals used
// here do.
feed type(const char* text) {
    return [text](screen& s) { s.in().type_text(text); };
}
feed key_tap(engine::key k) {
    return [k](screen& s) {
        s.in().press(k);
        s.in().release(k);
    };
}
feed wheel(glm::vec2 at, float turns) {
    return [at, turns](screen& s) {
        s.in().set_mouse_position(at);
        s.in().add_mouse_wheel(turns);
    };
}
// Joins two feeds into the same frame, in order; separate frames would have a step between them.
feed then(feed first, feed second) {
    return [first, second](screen& s) {
        first(s);
        second(s);
    };
}
// Still costs a frame: it shows that a held pointer at rest sends no further drag.
const feed nothing = [](screen&) {};

// One step of a case: the feed runs first, then the world is stepped, and heard is the whole
// comma-joined log, empty when nothing may be reported.
struct frame {
    feed before;
    const char* heard;
};
struct widget_case {
    const char* what;
    std::vector<frame> frames;
};

TEST(widget_pointer, widgets_answer_presses_drags_wheel_and_typing) {
    // The list reads 1 at the top, and dragging up lowers it by pixels / 150: 30 gives 0.8 and 75
    // gives 0.5, counted from the press, so the moves under the threshold are not lost. In the
    // edge case, pulling down 40 moves nothing and is not owed back: the next move of 140 gives 1
    // - 140 / 150 = 0.0666667. One wheel turn moves 40 pixels, 110 / 150 = 0.733333. The pad's
    // first drag arrives in the same frame as its begin, with the same movement.
    const widget_case cases[] = {
        {"a click flips the toggle each time", {{tap(on_toggle), "toggle on"}, {tap(on_toggle), "toggle off"}}},
        {"a press begun off the toggle flips nothing", {{mouse_down(empty), ""}, {mouse_up(on_toggle), ""}}},
        {"a toggle that is not interactable swallows the press",
         {{then([](screen& s) { s.flip->set_interactable(false); }, tap(on_toggle)), ""}}},
        {"typed text joins the field being edited; Backspace takes a character; Enter ends",
         {{then(tap(on_field), type("ab")), "field ab"},
          {type("c"), "field abc"},
          {key_tap(engine::key::backspace), "field ab"},
          {key_tap(engine::key::enter), "end ab"},
          {type("d"), ""}}},
        {"text typed before any press reaches no field", {{type("x"), ""}, {tap(on_field), ""}}},
        {"a press elsewhere ends the edit",
         {{tap(on_field), ""}, {type("x"), "field x"}, {tap(empty), "end x"}, {type("y"), ""}}},
        {"a press on the toggle ends the edit before it flips",
         {{then(tap(on_field), type("x")), "field x"}, {tap(on_toggle), "end x,toggle on"}}},
        {"a key of the table flips the toggle", {{key_tap(engine::key::f1), "toggle on"}}},
        {"while a field is edited the table's keys press nothing",
         {{tap(on_field), ""}, {then(key_tap(engine::key::f1), type("x")), "field x"}, {tap(empty), "end x"},
          {key_tap(engine::key::f1), "toggle on"}}},
        {"characters past the limit are dropped",
         {{then([](screen& s) { s.field->set_character_limit(3); }, then(tap(on_field), type("abcd"))),
           "field abc"},
          {type("e"), ""}}},
        {"a hidden field ends its edit",
         {{then(tap(on_field), type("q")), "field q"},
          {[](screen& s) { s.field->owner().set_active(false); }, "end q"}}},
        {"a tap on a row clicks it", {{tap(on_row0), "row 0"}}},
        {"a move under the threshold is no drag: the row still clicks",
         {{mouse_down(on_row0), ""}, {mouse_to(on_row0 + glm::vec2(0, 9)), ""}, {mouse_up(on_row0), "row 0"}}},
        {"a drag on a row scrolls the list with the pointer and clicks nothing",
         {{mouse_down(on_row0), ""},
          {mouse_to(on_row0 + glm::vec2(0, 6)), ""},
          {mouse_to(on_row0 + glm::vec2(0, 30)), "scroll 0.8"},
          {mouse_to(on_row0 + glm::vec2(0, 75)), "scroll 0.5"},
          {mouse_up(on_row0 + glm::vec2(0, 75)), ""}}},
        {"the list never scrolls past its content's edges",
         {{mouse_down(on_row0), ""},
          {mouse_to(on_row0 - glm::vec2(0, 40)), ""},
          {mouse_to(on_row0 + glm::vec2(0, 100)), "scroll 0.0666667"},
          {mouse_to({250, 299}), "scroll 0"},
          {mouse_up({250, 299}), ""}}},
        {"a row outside the viewport takes no press", {{tap(on_row2), ""}}},
        {"the wheel scrolls the list under the mouse", {{wheel(on_row0, -1), "scroll 0.733333"}, {wheel(empty, -1), ""}}},
        {"a tap on the pad: down, up, click", {{tap(on_pad), "down,up,click"}}},
        {"a drag of the pad ends off it, with no click",
         {{mouse_down(on_pad), "down"},
          {mouse_to(on_pad + glm::vec2(0, 30)), "begin 0 30,drag 0 30"},
          {nothing, ""},
          {mouse_to({300, 290}), "drag 240 60"},
          {mouse_up({300, 290}), "end,up"}}},
        {"a press on the pad released off it: up, no click and no drag",
         {{mouse_down(on_pad), "down"}, {mouse_up(empty), "up"}}},
        {"a group's button clicks", {{tap(on_group), "inner"}}},
        {"a group that is not interactable lets no button under it click",
         {{then([](screen& s) { s.group->set_interactable(false); }, tap(on_group)), ""}}},
        {"a pane that lets the pointer through: the button under it clicks", {{tap(on_glass), "under"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new screen for each case, so focus, scroll position and held buttons do not carry
        // over; within a case they do, from frame to frame.
        screen s;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            // The feed has to run before frame(), which steps the world and so uses the input just
            // given.
            c.frames[i].before(s);
            EXPECT_EQ(s.frame(), c.frames[i].heard) << "frame " << i;
        }
    }
}

}  // namespace
