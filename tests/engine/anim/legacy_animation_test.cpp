/*
 * Tests the component that plays named clips by time and weight, without a state machine. The
 * fixture gives it one clip that ends and one that loops, and the tests start, fade, queue and
 * stop them while stepping the world in frames of 0.125 s. Two further tests read clips from a
 * prefab field and from a clip element, bad ones included.
 */
#include "engine/anim/legacy_animation.h"

#include <gtest/gtest.h>

#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

constexpr float frame = 0.125f;

struct legacy_fixture : ::testing::Test {
    engine::world w;
    engine::legacy_animation& clips = w.create_object("chest").add_component<engine::legacy_animation>();
    legacy_fixture() {
        // The length of 1 s is eight frames and the looping clip's 0.5 s is four; the frame counts
        // in the tests follow from these.
        clips.add_clip("open", 1.0f, false);
        clips.add_clip("shine", 0.5f, true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w.step(frame);
    }
};

TEST_F(legacy_fixture, play_runs_one_clip_to_its_end_and_loops_keep_going) {
    EXPECT_TRUE(clips.play("open"));
    frames(4);
    EXPECT_TRUE(clips.is_playing("open"));
    EXPECT_FLOAT_EQ(clips.time("open"), 0.5f);
    // The eighth frame reaches the length of 1 s exactly, and that already ends a clip that does
    // not loop.
    frames(4);
    EXPECT_FALSE(clips.is_playing());
    EXPECT_TRUE(clips.play("shine", 2.0f));
    frames(10);
    EXPECT_TRUE(clips.is_playing("shine"));
    EXPECT_FALSE(clips.play("close"));
}

TEST_F(legacy_fixture, cross_fade_moves_the_weight_over_the_fade_and_stops_the_old_clip) {
    clips.play("shine");
    clips.cross_fade("open", 0.5f);
    // Two frames are 0.25 s, half of the fade, so the weights meet at 0.5 each. After two more the
    // fade is over and the old clip stops, although it loops and would not end by itself.
    frames(2);
    EXPECT_NEAR(clips.weight("open"), 0.5f, 1e-5f);
    EXPECT_NEAR(clips.weight("shine"), 0.5f, 1e-5f);
    frames(2);
    EXPECT_FLOAT_EQ(clips.weight("open"), 1.0f);
    EXPECT_FALSE(clips.is_playing("shine"));
}

TEST_F(legacy_fixture, complete_others_waits_for_the_playing_clip_to_end) {
    clips.play("open");
    clips.cross_fade("shine", 0.0f, 1.0f, engine::queue_mode::complete_others);
    // At 0.5 s the first clip is only halfway, so the queued one has not started. The five frames
    // after that pass the end at 1 s, and the queued clip takes over.
    frames(4);
    EXPECT_FALSE(clips.is_playing("shine"));
    frames(5);
    EXPECT_TRUE(clips.is_playing("shine"));
}

TEST_F(legacy_fixture, stop_ends_one_clip_or_all) {
    clips.play("shine");
    clips.stop("shine");
    EXPECT_FALSE(clips.is_playing());
    clips.play("open");
    // Without a name the call stops every clip.
    clips.stop();
    EXPECT_FALSE(clips.is_playing("open"));
}

TEST(legacy_animation_prefab, clips_come_from_the_editor_field_and_bad_items_are_logged) {
    engine::world w;
    engine::log::capture lines;
    // Items are split at semicolons and read as name:length with an optional loop. The last one
    // has no length: it is logged and left out, while the other clips and the prefab itself are
    // still built.
    auto r = engine::build_prefab(w, R"(<prefab><object name="door">
        <component type="legacy_animation" m_clips="open:1.5;idle:2:loop;broken" m_play_automatically="idle"/>
        </object></prefab>)",
                                  "door.xml");
    ASSERT_TRUE(r.ok()) << r.error;
    auto* clips = r.root()->get_component<engine::legacy_animation>();
    ASSERT_TRUE(clips);
    EXPECT_TRUE(clips->has_clip("open"));
    // No frame has been stepped, so the automatic clip is already playing when the prefab is
    // built.
    EXPECT_TRUE(clips->is_playing("idle"));
    EXPECT_FALSE(clips->has_clip("broken"));
    EXPECT_TRUE(lines.contains("door: legacy_animation clip 'broken' is not name:length[:loop]"));
}

TEST_F(legacy_fixture, clip_reads_back_a_known_clip_and_nothing_for_an_unknown_one) {
    const auto shine = clips.clip("shine");
    ASSERT_TRUE(shine);
    EXPECT_EQ(shine->name, "shine");
    EXPECT_FLOAT_EQ(shine->length, 0.5f);
    EXPECT_TRUE(shine->loop);
    EXPECT_FALSE(clips.clip("close"));
}

TEST(legacy_clip_asset, parses_a_clip_element_and_names_the_source_of_a_bad_one) {
    struct case_ {
        const char* text;
        bool ok;
        const char* error;
    };
    // Leaving out loop is allowed. A length that is no number, a length of 0 and a missing name
    // all give the same message, and the source name stands in front of it.
    const case_ cases[] = {
        {R"(<clip name="wave" length="1.25" loop="true"/>)", true, ""},
        {R"(<clip name="nod" length="0.5"/>)", true, ""},
        {R"(<clip name="wave" length="long"/>)", false,
         "anim/wave: <clip> needs a name and a positive length"},
        {R"(<clip name="wave" length="0"/>)", false, "anim/wave: <clip> needs a name and a positive length"},
        {R"(<clip length="1"/>)", false, "anim/wave: <clip> needs a name and a positive length"},
        {R"(<prefab/>)", false, "anim/wave: no <clip> element"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new string for each case, so a good clip must leave it empty and no message carries
        // over from the case before.
        std::string error;
        const auto clip = engine::parse_legacy_clip(c.text, "anim/wave", error);
        EXPECT_EQ(clip.has_value(), c.ok);
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    const auto wave = engine::parse_legacy_clip(cases[0].text, "anim/wave", error);
    EXPECT_FLOAT_EQ(wave->length, 1.25f);
    EXPECT_TRUE(wave->loop);
}

}  // namespace
