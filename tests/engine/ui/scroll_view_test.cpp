/*
 * Drives scroll views directly through their drag, wheel and scroll_to calls, with no pointer
 * input, and reads back where the content came to rest and what the listeners heard. One test lets
 * a snapping view settle over many world steps; the other sets normalized positions and checks the
 * content without stepping.
 */
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/world.h"
#include "ui_layout.h"

namespace {

// An empty component, there to be passed to add() as the owner of a callback.
struct listener : engine::component {};

// A 100x100 horizontal snapping view over five 100-pixel pages, settling at 1000 pixels a
// second: page i is centred with the content's corner at -100 i.
struct pages {
    // The callback captures this, so the object has to stay where it was built.
    pages() {
        w.service<engine::application>().set_resolution(400, 300, false);
        engine::object& canvas = w.create_object("canvas");
        canvas.add_component<engine::rect>();
        engine::object& frame = ui_layout::place(canvas, "pages", {0, 0}, {100, 100});
        view = &frame.add_component<engine::scroll_view>();
        view->m_vertical = false;
        view->m_snap = true;
        view->m_snap_speed = 1000.0f;
        engine::object& content = ui_layout::place(frame, "content", {0, 0}, {500, 100});
        view->m_content = content.get_component<engine::rect>();
        for (int i = 0; i < 5; ++i) ui_layout::place(content, "page", {100.0f * i, 0}, {100, 100});
        auto& owner = w.create_object("listener").add_component<listener>();
        view->on_selected_changed().add(owner, [this](int i) { selected.push_back(i); });
    }
    // 40 steps of 0.02 s at 1000 pixels a second cover up to 800 pixels, twice the longest way of
    // 400, so a settling is over by the end.
    void settle() {
        for (int i = 0; i < 40; ++i) w.step(0.02f);
    }
    float corner() const { return view->m_content->rect_in_parent().min.x; }

    engine::world w;
    engine::scroll_view* view = nullptr;
    std::vector<int> selected;
};

// A whole gesture between two steps: nothing settles until the world is stepped afterwards.
void drag(engine::scroll_view& v, float dx) {
    v.begin_drag();
    v.drag({dx, 0});
    v.end_drag();
}

TEST(scroll_view, the_snapping_form_settles_on_the_page_nearest_the_centre) {
    struct snap_case {
        const char* what;
        std::function<void(pages&)> act;
        std::vector<int> selected;
        float corner;
        float normalized;
    };
    // The content can travel 500 - 100 = 400 pixels, so page 1 reads 100 / 400 = 0.25. A drag of
    // -260 leaves the corner nearer to -300 than to -200 and picks page 3. Page 0 is the choice
    // from the start, so coming back to it is not reported.
    const snap_case cases[] = {
        {"a short drag settles back", [](pages& p) { drag(*p.view, -40); }, {}, 0, 0},
        {"past half a page settles on the next", [](pages& p) { drag(*p.view, -60); }, {1}, -100, 0.25f},
        {"a long drag settles on the nearest", [](pages& p) { drag(*p.view, -260); }, {3}, -300, 0.75f},
        {"a drag past the first page stays at the edge", [](pages& p) { drag(*p.view, 80); }, {}, 0, 0},
        {"scroll_to settles on that page", [](pages& p) { EXPECT_TRUE(p.view->scroll_to(4)); }, {4}, -400, 1},
        {"scroll_to a page that is not there does nothing",
         [](pages& p) { EXPECT_FALSE(p.view->scroll_to(5)); }, {}, 0, 0},
        {"a drag stops a settling where the pointer leaves it",
         [](pages& p) {
             p.view->scroll_to(4);
             p.w.step(0.02f);  // 20 pixels on the way
             // The drag is left open: neither this settle nor the one in the loop below may move
             // the content. The corner stays at -20 - 10 = -30, which reads 30 / 400 = 0.075,
             // while the earlier choice of page 4 has already been heard.
             p.view->begin_drag();
             p.settle();
             p.view->drag({-10, 0});
         },
         {4}, -30, 0.075f},
        {"a wheel turn settles too", [](pages& p) { p.view->scroll(1); }, {}, 0, 0},
        {"two wheel turns away reach the next page", [](pages& p) { p.view->scroll(-2); }, {1}, -100, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pages p;
        c.act(p);
        p.settle();
        EXPECT_EQ(p.selected, c.selected);
        EXPECT_FLOAT_EQ(p.corner(), c.corner);
        EXPECT_FLOAT_EQ(p.view->normalized_position().x, c.normalized);
    }
}

TEST(scroll_view, normalized_position_reads_y_one_at_the_top_and_clamps) {
    engine::world w;
    w.service<engine::application>().set_resolution(400, 300, false);
    engine::object& canvas = w.create_object("canvas");
    canvas.add_component<engine::rect>();
    engine::object& frame = ui_layout::place(canvas, "list", {0, 0}, {100, 100});
    auto& view = frame.add_component<engine::scroll_view>();
    // The content is 300 pixels taller than the view. With its corner at -300 its top edge meets
    // the view's top, which reads as one; a corner at 0 reads as zero.
    engine::object& content = ui_layout::place(frame, "content", {0, -300}, {100, 400});
    view.m_content = content.get_component<engine::rect>();
    auto& owner = w.create_object("listener").add_component<listener>();
    std::vector<float> heard;
    view.on_value_changed().add(owner, [&](glm::vec2 p) { heard.push_back(p.y); });
    EXPECT_EQ(view.normalized_position(), glm::vec2(0, 1));  // content at the top; the width fits
    view.set_vertical_normalized_position(0.5f);
    EXPECT_FLOAT_EQ(content.get_component<engine::rect>()->rect_in_parent().min.y, -150);
    // Clamped to 0, which is heard once; the next call asks for the position already held and is
    // not heard.
    view.set_vertical_normalized_position(-3);
    view.set_vertical_normalized_position(0);
    view.set_horizontal_normalized_position(1);  // content that fits does not move
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 0}));
    EXPECT_EQ(view.normalized_position(), glm::vec2(0, 0));
}

}  // namespace
