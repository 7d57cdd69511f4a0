/*
 * Builds small object trees in a fresh world and checks where rects land on the screen and in what
 * order they are drawn. The resolution set on the application service gives the root its
 * rectangle, and a nested rect is placed inside the nearest rect above it. Expected rectangles are
 * a lower-left corner and a size in pixels, with y growing upwards.
 */
#include "engine/ui/rect.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/world.h"

namespace {

using engine::rect;
using glm::vec2;

// The tables fill this by position, so the field order matters. Anchors are fractions of the
// parent's rectangle, the pivot is a fraction of the rect's own size, and the last two are pixels.
struct layout {
    vec2 anchor_min, anchor_max, pivot, position, size_delta;
};

rect& make_rect(engine::object& o, const layout& l) {
    auto& r = o.add_component<rect>();
    r.set_anchor_min(l.anchor_min);
    r.set_anchor_max(l.anchor_max);
    r.set_pivot(l.pivot);
    r.set_anchored_position(l.position);
    r.set_size_delta(l.size_delta);
    return r;
}

TEST(rect, lays_out_in_the_root_that_covers_the_resolution) {
    struct layout_case {
        const char* what;
        int width, height;
        layout l;
        vec2 min, size;
    };
    // Size is the anchor span times the parent's size plus size_delta; the pivot point then sits
    // at the anchors plus the position. For the margins case the width is 800 - 20 = 780, and the
    // centred pivot puts the left edge at 400 - 390 = 10. For the top bar the lower edge is 600 -
    // 5 - 60 = 535.
    const layout_case cases[] = {
        {"centred point",
         800,
         600,
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
         {350, 275},
         {100, 50}},
        {"lower-left point, offset",
         800,
         600,
         {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
         {10, 20},
         {100, 50}},
        {"upper-right point, inset",
         800,
         600,
         {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
         {690, 540},
         {100, 50}},
        {"pivot at the upper-left corner",
         800,
         600,
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}},
         {400, 250},
         {100, 50}},
        {"stretch with margins",
         800,
         600,
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
         {10, 20},
         {780, 560}},
        {"stretch on another resolution",
         1920,
         1080,
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
         {10, 20},
         {1900, 1040}},
        {"top bar stretched across",
         800,
         600,
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 60}},
         {0, 535},
         {800, 60}},
        {"left half", 800, 600, {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}}, {0, 0}, {400, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::world w;
        w.service<engine::application>().set_resolution(c.width, c.height, false);
        engine::object& canvas = w.create_object("canvas");
        auto& root = canvas.add_component<rect>();
        root.set_size_delta({5, 5});  // a root's own layout is never used
        const rect& r = make_rect(canvas.create_child("panel"), c.l);
        EXPECT_EQ(root.screen_rect(), (engine::rectangle{{0, 0}, {float(c.width), float(c.height)}}));
        EXPECT_EQ(r.screen_rect(), (engine::rectangle{c.min, c.size}));
        // The parent's corner is (0, 0), so both coordinate systems agree here; the nested test
        // below is where they differ.
        EXPECT_EQ(r.rect_in_parent(), r.screen_rect());
    }
}

TEST(rect, a_nested_rect_is_placed_in_its_parents_rectangle_and_through_objects_without_one) {
    engine::world w;
    w.service<engine::application>().set_resolution(800, 600, false);
    engine::object& canvas = w.create_object("canvas");
    canvas.add_component<rect>();
    engine::object& window = canvas.create_child("window");
    make_rect(window, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}});  // (50, 50) 700 x 500
    engine::object& group = window.create_child("group");                     // no rect: passes through
    const rect& corner = make_rect(group.create_child("corner"), {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 40}});
    EXPECT_EQ(corner.parent_rect(), window.get_component<rect>());
    // The anchor is the window's lower-right corner: x = 700 - 5 - 40 = 655 and y = 5. The
    // window's own corner at (50, 50) then gives (705, 55) on the screen.
    EXPECT_EQ(corner.rect_in_parent(), (engine::rectangle{{655, 5}, {40, 40}}));
    EXPECT_EQ(corner.screen_rect(), (engine::rectangle{{705, 55}, {40, 40}}));

    // No step runs before the next check, so the new resolution must reach a nested rect at once.
    // The window is now 900 wide: 50 + 900 - 45 = 905.
    w.service<engine::application>().set_resolution(1000, 600, false);
    EXPECT_EQ(corner.screen_rect(), (engine::rectangle{{905, 55}, {40, 40}}));
}

TEST(rect, draws_parents_before_children_and_siblings_in_child_order_skipping_hidden_ones) {
    engine::world w;
    engine::object& canvas = w.create_object("canvas");
    rect& root = canvas.add_component<rect>();
    engine::object& back = canvas.create_child("back");
    back.add_component<rect>();
    back.create_child("back_icon").add_component<rect>();
    engine::object& hidden = canvas.create_child("hidden");
    hidden.add_component<rect>();
    hidden.create_child("under_hidden").add_component<rect>();
    // The child under it stays active itself, and must still be left out because its parent is
    // hidden.
    hidden.set_active(false);
    canvas.create_child("front").add_component<rect>();

    std::vector<std::string> names;
    for (const rect* r : root.draw_order()) names.push_back(r->owner().name());
    EXPECT_EQ(names, (std::vector<std::string>{"canvas", "back", "back_icon", "front"}));
    EXPECT_TRUE(hidden.get_component<rect>()->draw_order().empty());
}

}  // namespace
