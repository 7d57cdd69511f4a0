/*
 * Checks how presses from the mouse, fingers and mapped keys reach the widgets under them. Each
 * case builds a whole small screen, feeds it input for one frame at a time, steps the world, and
 * compares what the frame did as a short string. The dispatch acts during the step, so input set
 * beforehand is handled together. Further cases follow the selected object through the same
 * frames, and the last one reads faulty key tables as text.
 */
#include "engine/ui/pointer_dispatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/key_touch_table.h"
#include "engine/ui/rect.h"
#include "engine/ui/slider.h"
#include "ui_layout.h"

namespace {

struct listener : engine::component {};

// A 400x300 screen: a back button under everything, and over it a button "ok" with an icon, a
// button "locked" that is not interactable, a slider from 0 to 10, a joystick, and a mask
// (hidden until a case shows it) over all of them. Keys F1 and F2 stand for fingers on "ok" and
// "locked" through the fixture key table.
struct screen {
    // Widgets are made from the bottom up: "back" comes first and lies under everything, the mask
    // last and over everything. Keep that order when adding one, or presses land elsewhere.
    screen() {
        w.service<engine::application>().set_resolution(400, 300, false);
        w.service<engine::asset_db>().set_builtin_root(DELVE_TEST_DIR "/engine/ui/fixtures");
        canvas = &w.create_object("canvas");
        canvas->add_component<engine::rect>();
        heard_by = &w.create_object("listener").add_component<listener>();
        stretch(*canvas, "back").add_component<engine::image>();
        clickable(*canvas->find("back"));
        ok = &place(*canvas, "ok", {10, 10}, {100, 50});
        ok->add_component<engine::image>();
        clickable(*ok);
        // An image without a button of its own. A press that hits it has to find its way up to
        // "ok".
        place(*ok, "icon", {40, 15}, {20, 20}).add_component<engine::image>();
        object& locked = place(*canvas, "locked", {10, 100}, {100, 50});
        clickable(locked).set_interactable(false);
        object& bar = place(*canvas, "slider", {200, 10}, {100, 20});
        value = &bar.add_component<engine::slider>();
        // The slider spans x from 200 to 300, so 225 is a quarter of the way and reads 2.5.
        value->set_max_value(10.0f);
        stick_object = &place(*canvas, "stick", {250, 150}, {100, 100});
        stick_object->add_component<engine::joystick>();
        mask = &stretch(*canvas, "mask");
        // Fully transparent, yet it still catches presses: what matters is that the image is
        // there, not that it can be seen.
        mask->add_component<engine::image>().set_color({1, 1, 1, 0});
        mask->set_active(false);
        canvas->add_component<engine::key_touch_table>().set_table("key_touch");
        // The result is dropped on purpose: asking for the service makes sure the dispatch is
        // there before the first frame.
        w.service<engine::pointer_dispatch>();
    }
    using object = engine::object;

    static object& place(object& parent, const char* name, glm::vec2 min, glm::vec2 size) {
        return ui_layout::place(parent, name, min, size);
    }
    static object& stretch(object& parent, const char* name) { return ui_layout::stretch(parent, name); }
    engine::button& clickable(object& o) {
        auto& b = o.add_component<engine::button>();
        // The name is copied into the callback, so it does not depend on the object afterwards.
        b.on_click().add(*heard_by, [this, name = o.name()] { clicked.push_back(name); });
        return b;
    }

    // What the frame did: the buttons clicked in it, then the slider's value and the joystick's
    // drag when not zero.
    std::string frame() {
        // One frame: the input fed so far is dispatched here, and only then are the results read.
        w.step(0.02f);
        std::ostringstream out;
        for (std::size_t i = 0; i < clicked.size(); ++i) out << (i ? "," : "") << clicked[i];
        // Emptied so that each frame reports its own clicks only.
        clicked.clear();
        if (value->value() != 0.0f) out << " slider " << value->value();
        if (const glm::vec2 d = in().joystick(); d != glm::vec2(0.0f)) out << " stick " << d.x << " " << d.y;
        std::string s = out.str();
        // Slider and joystick parts start with a space to follow a click, as in "ok stick 0 0.8".
        // With no click that space comes first and is cut off, leaving "slider 2.5".
        return s.empty() || s[0] != ' ' ? s : s.substr(1);
    }
    engine::input& in() { return w.service<engine::input>(); }

    engine::world w;
    object* canvas = nullptr;
    object* ok = nullptr;
    object* mask = nullptr;
    object* stick_object = nullptr;
    engine::slider* value = nullptr;
    listener* heard_by = nullptr;
    std::vector<std::string> clicked;
};

using feed = std::function<void(screen&)>;

// The centres of "ok", its icon and "locked", then a point that has only the back button under it.
const glm::vec2 on_ok{60, 35}, on_icon{50, 25}, on_locked{60, 125}, empty{180, 250};
// The joystick covers 250 to 350 by 150 to 250, so its centre is here and its ring lies 50 away.
const glm::vec2 stick_centre{300, 200};

// This and the helpers below do nothing when called; they return a feed, which a case runs just
// before the frame it belongs to.
feed mouse_down(glm::vec2 at) {
    return [at](screen& s) {
        s.in().set_mouse_position(at);
        s.in().press(engine::mouse_button::left);
    };
}
feed mouse_to(glm::vec2 at) {
    return [at](screen& s) { s.in().set_mouse_position(at); };
}
feed mouse_up(glm::vec2 at) {
    return [at](screen& s) {
        s.in().set_mouse_position(at);
        s.in().release(engine::mouse_button::left);
    };
}
feed tap(glm::vec2 at) {
    return [at](screen& s) {
        // Press and release in the same frame, with no step between: the dispatch has to notice
        // both.
        mouse_down(at)(s);
        s.in().release(engine::mouse_button::left);
    };
}
feed key_tap(engine::key k) {
    return [k](screen& s) {
        s.in().press(k);
        s.in().release(k);
    };
}
// Runs both in the same frame, so a change such as showing the mask is already in place when the
// press is dispatched.
feed then(feed first, feed second) {
    return [first, second](screen& s) {
        first(s);
        second(s);
    };
}
const feed nothing = [](screen&) {};
const feed show_mask = [](screen& s) { s.mask->set_active(true); };

struct frame {
    feed before;
    const char* after;  // what the frame did (screen::frame)
};
// The frames of a case share one screen and run in order, so a press can be held, moved and
// released over several of them.
struct dispatch_case {
    const char* what;
    std::vector<frame> frames;
};

TEST(pointer_dispatch, hands_each_press_to_the_topmost_widget_under_it) {
    // Expected values follow from the layout. A drag of 25 from the joystick's centre is 0.5, and
    // one of 100 is held at 1. A slider that was pressed keeps following the pointer outside its
    // rect, so (390, 290) reads its maximum of 10, and it holds that value after the release. Two
    // pointers are independent: the joystick stays at 0.8 under a finger while the mouse clicks
    // "ok".
    const dispatch_case cases[] = {
        {"a tap within one frame clicks", {{tap(on_ok), "ok"}}},
        {"a click lands on the release", {{mouse_down(on_ok), ""}, {nothing, ""}, {mouse_up(on_ok), "ok"}}},
        {"a press on the icon clicks the button it is on", {{tap(on_icon), "ok"}}},
        {"empty space is the back button's", {{tap(empty), "back"}}},
        {"a release outside clicks nothing",
         {{mouse_down(on_ok), ""}, {mouse_to(empty), ""}, {mouse_up(empty), ""}}},
        {"a press off a button released on it clicks nothing",
         {{mouse_down(empty), ""}, {mouse_up(on_ok), ""}}},
        {"a button that is not interactable swallows the press", {{tap(on_locked), ""}}},
        {"the mask swallows every press", {{then(show_mask, tap(on_ok)), ""}, {tap(empty), ""}}},
        {"a slider follows the pointer",
         {{mouse_down({225, 20}), "slider 2.5"},
          {mouse_to({275, 20}), "slider 7.5"},
          {mouse_to({390, 290}), "slider 10"},
          {mouse_up({390, 290}), "slider 10"},
          {mouse_to({225, 20}), "slider 10"}}},
        {"a joystick drags from its centre, back to zero on release",
         {{mouse_down(stick_centre + glm::vec2(25, 0)), "stick 0.5 0"},
          {mouse_to(stick_centre + glm::vec2(0, -100)), "stick 0 -1"},
          {mouse_up(stick_centre), ""}}},
        {"a finger clicks like the mouse",
         {{[](screen& s) { s.in().touch_down(7, on_ok); }, ""},
          {[](screen& s) { s.in().touch_up(7); }, "ok"}}},
        {"a finger drives the joystick while the mouse clicks",
         {{[](screen& s) { s.in().touch_down(3, stick_centre + glm::vec2(0, 40)); }, "stick 0 0.8"},
          {tap(on_ok), "ok stick 0 0.8"},
          {[](screen& s) { s.in().touch_up(3); }, ""}}},
        {"a key of the table is a finger on its rect's centre",
         {{[](screen& s) { s.in().press(engine::key::f1); }, ""},
          {[](screen& s) { s.in().release(engine::key::f1); }, "ok"}}},
        {"a key on a button that is not interactable does nothing", {{key_tap(engine::key::f2), ""}}},
        {"a key under the mask does nothing", {{then(show_mask, key_tap(engine::key::f1)), ""}}},
        {"a key of a hidden rect does nothing, not even to what lies under it",
         {{then([](screen& s) { s.ok->set_active(false); }, key_tap(engine::key::f1)), ""}}},
        {"keys do nothing while their table is hidden",
         {{then([](screen& s) { s.canvas->get_component<engine::key_touch_table>()->set_enabled(false); },
                key_tap(engine::key::f1)),
           ""}}},
        {"a held button does not click when the window loses focus",
         {{mouse_down(on_ok), ""},
          {[](screen& s) {
               // Cancel comes before the release within the same frame, so the release finds no
               // press to finish. The tap in the next frame shows that new presses are still
               // taken.
               s.w.service<engine::pointer_dispatch>().cancel();
               s.in().release(engine::mouse_button::left);
           },
           ""},
          {tap(on_ok), "ok"}}},
        {"focus loss lets the joystick go",
         {{mouse_down(stick_centre + glm::vec2(40, 0)), "stick 0.8 0"},
          {[](screen& s) { s.w.service<engine::pointer_dispatch>().cancel(); }, ""},
          {mouse_to(stick_centre), ""}}},
        {"a button destroyed mid-press ends the press",
         {{mouse_down(on_ok), ""}, {[](screen& s) { s.w.destroy(*s.ok); }, ""}, {mouse_up(on_ok), ""}}},
        {"a joystick destroyed mid-press lets the drag go",
         {{mouse_down(stick_centre + glm::vec2(0, 25)), "stick 0 0.5"},
          {[](screen& s) { s.w.destroy(*s.stick_object); }, ""},
          {mouse_to(stick_centre), ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new screen for each case: clicks, slider value, held presses and destroyed objects do
        // not carry over.
        screen s;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            // Feed first, then step; the other way round each result would appear a frame late.
            c.frames[i].before(s);
            EXPECT_EQ(s.frame(), c.frames[i].after) << "frame " << i;
        }
    }
}

// selected(): the object of what the last press went to, read after each frame.
TEST(pointer_dispatch, selected_is_what_the_last_press_went_to_and_none_when_it_reached_nothing) {
    // Expected are names of objects, not clicks: the selection is set by the press and outlives
    // the release.
    struct selected_case {
        const char* what;
        std::vector<std::pair<feed, const char*>> frames;  // "" for none selected
    };
    // A press that reaches no usable widget, because of the mask, a locked button or a hidden
    // rect, clears the earlier selection instead of keeping it. A press on the icon selects "ok",
    // the button's object, not the icon's.
    const selected_case cases[] = {
        {"nothing pressed yet", {{nothing, ""}}},
        {"a button, from the press on", {{mouse_down(on_ok), "ok"}, {mouse_up(on_ok), "ok"}, {nothing, "ok"}}},
        {"the button an icon is on", {{tap(on_icon), "ok"}}},
        {"a slider", {{tap({225, 20}), "slider"}}},
        {"a later press replaces it", {{tap(on_ok), "ok"}, {tap(empty), "back"}}},
        {"a swallowed press clears it", {{tap(on_ok), "ok"}, {tap(on_locked), ""}}},
        {"the mask clears it", {{tap(on_ok), "ok"}, {then(show_mask, tap(on_ok)), ""}}},
        {"a key standing for a finger", {{key_tap(engine::key::f1), "ok"}}},
        {"a key of a hidden rect clears it",
         {{tap(on_ok), "ok"}, {then([](screen& s) { s.ok->set_active(false); }, key_tap(engine::key::f1)), ""}}},
        {"a destroyed object is none", {{tap(on_ok), "ok"}, {[](screen& s) { s.w.destroy(*s.ok); }, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen s;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            c.frames[i].first(s);
            s.frame();
            // Asked for again after each frame rather than kept, as the object may have been
            // destroyed in that frame.
            const engine::object* selected = s.w.service<engine::pointer_dispatch>().selected();
            // A null selection compares as the empty string the cases use for none.
            EXPECT_EQ(selected ? selected->name() : "", c.frames[i].second) << "frame " << i;
        }
    }
}

TEST(key_touch_table, a_table_that_cannot_be_read_names_the_row_and_column) {
    const std::pair<const char*, const char*> cases[] = {
        {"path,key\nf1,ok\n", "t row 0 column 0 (line 1): the header must be \"key,path\""},
        {"key,path\nf1,ok\nattack,ok\n", "t row 2 column 0 (line 3): unknown key 'attack'"},
        {"key,path\nf1\n", "t row 1 column 0 (line 2): a row has a key and a path"},
        {"key,path\nf1,\n", "t row 1 column 1 (line 2): the path is empty"},
        {"key,path\nf1,\"ok\n", "t row 1 column 1 (line 2): quoted cell is never closed"},
    };
    for (const auto& [text, expected] : cases) {
        // Starts with one row, so a parser that cleared or filled the list before failing would be
        // noticed.
        std::vector<engine::key_touch_table::row> rows{{engine::key::f5, "kept"}};
        std::string error;
        EXPECT_FALSE(engine::parse_key_touch_rows(text, "t", rows, error)) << text;
        EXPECT_EQ(error, expected);
        EXPECT_EQ(rows.size(), 1u);  // the caller's rows are left alone
    }
}

}  // namespace
