/*
 * Checks when the text cache draws a widget's image anew and when it hands back the one it keeps.
 * The tests read raster_count, which goes up with each real drawing, and size, the number of
 * images held. A frame is imitated by asking for the image and then clearing the widget's changed
 * mark, in that order, so a change made between frames is still marked when the cache is asked.
 */
#include "engine/text/text_cache.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace {

const glm::ivec2 rect{200, 40};

struct text_image_cache : ::testing::Test {
    engine::world w;
    engine::text_rasterer rasterer;
    // Built on the rasterer above, which must be declared first so that it outlives the cache.
    engine::text_cache cache{rasterer};
    engine::text& widget = w.create_object("label").add_component<engine::text>();

    text_image_cache() { widget.set_text("Your bag is full"); }
    // What the renderer does each frame: draw the image, then clear the mark.
    const engine::text_image& draw(glm::ivec2 size = rect, bool wrap = false) {
        const engine::text_image& image = cache.image(widget, size, wrap);
        widget.clear_changed();
        return image;
    }
};

TEST_F(text_image_cache, an_unchanged_widget_is_rastered_once) {
    EXPECT_FALSE(draw().empty());
    for (int frame = 0; frame < 3; ++frame) draw();
    EXPECT_EQ(cache.raster_count(), 1);
}

TEST_F(text_image_cache, rasters_again_only_when_what_is_drawn_changes) {
    struct change_case {
        const char* name;
        std::function<void(engine::text&)> change;
        glm::ivec2 size;
        bool wrap;
        // Whether the second request must draw again.
        bool rastered;
    };
    const change_case cases[] = {
        {"the text", [](engine::text& t) { t.set_text("Not enough gold"); }, rect, false, true},
        {"the font size", [](engine::text& t) { t.set_font_size(30); }, rect, false, true},
        {"the colour",
         [](engine::text& t) {
             t.set_color({1, 0, 0, 1});
         },
         rect, false, true},
        {"the alignment", [](engine::text& t) { t.set_alignment(engine::text_alignment::lower_right); }, rect,
         false, true},
        {"rich text off", [](engine::text& t) { t.set_rich_text(false); }, rect, false, true},
        {"the rect's size", [](engine::text&) {}, {100, 40}, false, true},
        {"wrapping", [](engine::text&) {}, rect, true, true},
        {"the language id only", [](engine::text& t) { t.set_lang_id("100001"); }, rect, false, false},
        {"the same text again", [](engine::text& t) { t.set_text("Your bag is full"); }, rect, false, false},
    };
    for (const change_case& c : cases) {
        // A new cache for each row starts the count at zero: the first request makes it 1, and the
        // second makes it 2 only if the change affects the picture.
        engine::text_cache own{rasterer};
        engine::text& label = w.create_object(c.name).add_component<engine::text>();
        label.set_text("Your bag is full");
        own.image(label, rect, false);
        label.clear_changed();
        c.change(label);
        own.image(label, c.size, c.wrap);
        EXPECT_EQ(own.raster_count(), c.rastered ? 2 : 1) << c.name;
    }
}

TEST_F(text_image_cache, a_changed_image_is_the_new_text) {
    // A copy, not a reference, so the old width survives the next draw of the same widget.
    engine::text_image before = draw();
    widget.set_text("Your bag is full!");
    const engine::text_image& after = draw();
    EXPECT_GT(after.width, before.width);
    // A direct drawing that bypasses the cache is the reference, so a stale image cannot pass.
    EXPECT_EQ(after.pixels, rasterer.raster(engine::text_style::of(widget, rect, false)).pixels);
}

TEST_F(text_image_cache, each_widget_has_its_own_image_and_a_destroyed_ones_is_dropped) {
    engine::object& other_label = w.create_object("other");
    engine::text& other = other_label.add_component<engine::text>();
    other.set_text("OK");
    draw();
    // The widget was drawn just above, so only the other label is rastered here and the count
    // reaches 2.
    EXPECT_LT(cache.image(other, rect, false).width, cache.image(widget, rect, false).width);
    EXPECT_EQ(cache.size(), 2u);
    w.destroy(other_label);
    w.step(0.02f);
    cache.forget_destroyed();
    EXPECT_EQ(cache.size(), 1u);
    draw();
    // Two widgets, one raster each: dropping the destroyed one's image must not cost the remaining
    // one a new drawing.
    EXPECT_EQ(cache.raster_count(), 2) << "the one left is still kept";
}

}  // namespace
