/*
 * Checks that a fitter gives an object's rect the size its text measures. There are two routes: a
 * world step picks up the start and later text changes, while the static refit_up works at once,
 * without a step. The fixture builds the canvas, panel and label but adds no fitter, so each test
 * decides which objects get one. Expected sizes are measured with the world's own rasterer
 * service, so no pixel widths are written down.
 */
#include "engine/text/content_fitter.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/world.h"
#include "engine/text/text_rasterer.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace {

// A canvas with a panel holding a label; each carries a text and a fitter, the label's rect
// stretched over part of the panel so its anchors count.
struct fitted {
    fitted() {
        w.service<engine::application>().set_resolution(800, 600, false);
        engine::object& canvas = w.create_object("canvas");
        canvas.add_component<engine::rect>();
        panel = &canvas.create_child("panel");
        panel->add_component<engine::rect>();
        panel_text = &panel->add_component<engine::text>();
        panel_text->set_text("Settings");
        panel_text->set_font_size(30);
        label = &panel->create_child("label");
        auto& r = label->add_component<engine::rect>();
        // Across, the anchors span half the panel; down, they meet and span nothing. The width is
        // therefore span plus size delta: with a span of 50, a text 60 wide needs a delta of 10.
        r.set_anchor_min({0.0f, 0.5f});
        r.set_anchor_max({0.5f, 0.5f});
        label_text = &label->add_component<engine::text>();
        label_text->set_text("Music");
        label_text->set_font_size(20);
    }
    glm::vec2 size_of(const engine::object& o) const { return o.get_component<engine::rect>()->rect_in_parent().size; }
    glm::vec2 measured(const engine::text& t) {
        // A zero rect and no wrapping give the text's natural size, whatever size its rect has
        // now.
        return glm::vec2(w.service<engine::text_rasterer>().measure(engine::text_style::of(t, glm::ivec2(0), false)));
    }

    engine::world w;
    engine::object* panel = nullptr;
    engine::object* label = nullptr;
    engine::text* panel_text = nullptr;
    engine::text* label_text = nullptr;
};

TEST(content_fitter, a_rect_takes_its_texts_size_when_it_starts_and_when_the_text_changes) {
    fitted f;
    // Without a font the measured sizes are zero, and the comparisons below would prove nothing.
    ASSERT_TRUE(f.w.service<engine::text_rasterer>().loaded());
    f.label->add_component<engine::content_fitter>();
    f.w.step(0.02f);
    const glm::vec2 music = f.measured(*f.label_text);
    ASSERT_GT(music.x, 0.0f);
    EXPECT_EQ(f.size_of(*f.label), music) << "anchors apart: the size delta makes up the span";

    f.label_text->set_text("Music and sound");
    f.w.step(0.02f);
    EXPECT_EQ(f.size_of(*f.label), f.measured(*f.label_text));
    EXPECT_GT(f.size_of(*f.label).x, music.x);
    // The text stays the same here, so the new size can come only from the font size.
    f.label_text->set_font_size(40);
    f.w.step(0.02f);
    EXPECT_EQ(f.size_of(*f.label), f.measured(*f.label_text));
}

TEST(content_fitter, a_refit_runs_through_every_parent_hidden_ones_too) {
    fitted f;
    f.panel->add_component<engine::content_fitter>();
    f.label->add_component<engine::content_fitter>();
    // Equal anchors: the panel's new size leaves the label's alone.
    f.label->get_component<engine::rect>()->set_anchor_max({0.0f, 0.5f});
    f.panel->set_active(false);  // neither fitter has started
    const glm::vec2 unfitted = f.size_of(*f.panel);
    // Called on the label alone and with no step after it: the panel's new size shows the walk
    // upwards.
    engine::content_fitter::refit_up(*f.label);
    EXPECT_EQ(f.size_of(*f.label), f.measured(*f.label_text));
    EXPECT_EQ(f.size_of(*f.panel), f.measured(*f.panel_text));
    EXPECT_NE(f.size_of(*f.panel), unfitted);
}

TEST(content_fitter, an_object_without_a_text_or_a_rect_keeps_its_size) {
    engine::world w;
    engine::object& canvas = w.create_object("canvas");
    auto& r = canvas.add_component<engine::rect>();
    r.set_size_delta({50, 60});
    canvas.add_component<engine::content_fitter>();
    engine::object& bare = canvas.create_child("bare");
    bare.add_component<engine::text>().set_text("no rect");
    bare.add_component<engine::content_fitter>();
    w.step(0.02f);
    // This object has a text but no rect, and its parent a rect but no text, so the walk meets
    // both gaps.
    engine::content_fitter::refit_up(bare);
    EXPECT_EQ(r.size_delta(), glm::vec2(50, 60));
}

}  // namespace
