/*
 * Drives the sound, music and mask calls of the root object in a running game world and checks the
 * audio sources, mixer levels and fade values that result. The fixture starts the world in its
 * constructor; a test then calls the root, steps frames and reads the state back from the root's
 * own components. Sixty frames make one second, so the timed checks step to just before and just
 * after the expected moment. The setup test builds its own world instead, because the stored
 * volumes have to be written before the main scene loads.
 */
#include <gtest/gtest.h>

#include "../core/game_world.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/assets/scene.h"
#include "engine/ui/button.h"
#include "game/core/sys.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/ui/sound_controller.h"
#include "game/ui/ui_fade.h"
#include "game/ui/ui_tips.h"

namespace {

using game::sys;

// Stands in for the floating tips and keeps each text, so a test can compare exactly what was sent
// and in what order.
struct recording_tips : game::ui_tips {
    std::vector<std::string> texts;
    void show_text(const std::string& text) override { texts.push_back(text); }
};

// The first scene, started: the root carries its music source and nothing else plays.
class root_sound : public ::testing::Test {
protected:
    root_sound() { root = &g.start(); }
    // Asks the root anew on each call, since sources are added and removed while the frames run.
    std::vector<engine::audio_source*> sources() const {
        return root->owner().get_components<engine::audio_source>();
    }
    // The sources other than the music source, newest last.
    std::vector<engine::audio_source*> effects() const {
        // The list is a local copy, so taking the music source out of it leaves the root's
        // components alone.
        auto all = sources();
        std::erase(all, root->m_play_mus());
        return all;
    }

    // Declared ahead of the world, so it already records while the world is built and started, and
    // is destroyed after it.
    engine::log::capture log;
    game::testing::game_world g;
    sys* root = nullptr;
};

TEST_F(root_sound, a_one_shot_plays_its_clip_at_the_sound_volume_until_a_second_after_the_clip_ends) {
    root->set_sound_volume(0.4f);
    root->play_sound("sound/ui/show_tip");  // 0.25 s long
    ASSERT_EQ(effects().size(), 1u);
    const engine::audio_source* played = effects().front();
    EXPECT_EQ(played->m_clip, "sound/ui/show_tip");
    EXPECT_FLOAT_EQ(played->m_volume, 0.4f);
    EXPECT_TRUE(played->is_playing());
    EXPECT_FALSE(played->m_loop);
    // The clip ends at 0.25 s and its source goes a second later, at 1.25 s or frame 75. Frame 72
    // is still before that, and frame 78 is past it.
    g.frames(72);  // 1.2 s
    EXPECT_EQ(effects().size(), 1u);
    g.frames(6);
    EXPECT_TRUE(effects().empty());
}

TEST_F(root_sound, a_one_shot_is_refused_once_the_root_carries_more_than_twenty_sources) {
    while (sources().size() < 20) root->owner().add_component<engine::audio_source>();
    // The root carries exactly twenty sources here, the music source included. Twenty is not more
    // than twenty, so this call passes and makes 21; the next one finds 21 and adds nothing.
    root->play_sound("sound/ui/show_tip");
    EXPECT_EQ(sources().size(), 21u);
    root->play_sound("sound/ui/show_tip");
    EXPECT_EQ(sources().size(), 21u);
    root->play_sound_loop("sound/ui/show_tip", 1.0f);  // loops are not limited
    EXPECT_EQ(sources().size(), 22u);
}

TEST_F(root_sound, names_that_are_not_clips_and_ids_missing_from_the_sound_table_play_nothing) {
    // Each name goes through both the one-shot and the loop call, so a source left by either would
    // show in the count below.
    for (const char* name : {"", "sound/ui/no_such_sound", "config/t_sound"}) {
        root->play_sound(name);
        root->play_sound_loop(name, 1.0f);
    }
    root->play_sound(999);
    EXPECT_TRUE(effects().empty());
    // An id that has a row does play, which proves that the silence before came from the names and
    // the id and not from a dead sound path.
    root->play_sound(114);
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_EQ(effects().front()->m_clip, "sound/ui/enter_chapter");
}

TEST_F(root_sound, a_loop_plays_for_its_time_then_goes) {
    root->play_sound_loop("sound/ui/show_tip", 2.0f);
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_TRUE(effects().front()->m_loop);
    // Two seconds are 120 frames: the loop is still there at 115 and gone at 125.
    g.frames(115);
    EXPECT_EQ(effects().size(), 1u);
    g.frames(10);
    EXPECT_TRUE(effects().empty());
}

TEST_F(root_sound, a_new_track_fades_the_old_one_out_then_starts_silent_and_rises) {
    engine::audio_source& music = *root->m_play_mus();
    // Set by hand and not through play_mus, so the old track is already playing at a known volume
    // when the change begins.
    music.m_clip = "sound/ui/show_tip";
    music.play();
    music.m_volume = 0.5f;
    root->play_mus("sound/ui/enter_chapter", false);
    EXPECT_TRUE(root->m_stop_mus);
    g.frames(15);  // a quarter of a second takes a quarter of the volume
    EXPECT_NEAR(music.m_volume, 0.25f, 0.02f);
    EXPECT_EQ(music.m_clip, "sound/ui/show_tip");
    // Half a volume needs 30 frames to fade. After 31 the clip has just been swapped, so the new
    // track is still close to silence.
    g.frames(16);
    EXPECT_FALSE(root->m_stop_mus);
    EXPECT_EQ(music.m_clip, "sound/ui/enter_chapter");
    EXPECT_FALSE(music.m_loop);
    EXPECT_TRUE(music.is_playing());
    EXPECT_LT(music.m_volume, 0.05f);
    // Ten seconds are ample for the rise to end, and the volume must then rest at the music
    // setting and not climb past it.
    g.frames(600);
    EXPECT_NEAR(music.m_volume, root->m_music_volume(), 0.01f);
}

TEST_F(root_sound, the_same_track_resumes_at_once_and_an_empty_name_stops_the_music) {
    engine::audio_source& music = *root->m_play_mus();
    root->play_mus("sound/ui/show_tip", true);
    // An idle source fades from full volume first, which takes 60 frames; at 70 the requested
    // track has taken over.
    g.frames(70);
    ASSERT_TRUE(music.is_playing());
    root->stop_music();
    // No frame runs between this call and the checks, so the music must play again within the call
    // itself, without a fade.
    root->play_mus("sound/ui/show_tip", false);
    EXPECT_TRUE(music.is_playing());
    EXPECT_FALSE(root->m_stop_mus);
    root->play_mus("", true);
    EXPECT_FALSE(music.is_playing());
}

TEST_F(root_sound, a_missing_track_still_fades_the_old_one_out_and_leaves_silence) {
    engine::audio_source& music = *root->m_play_mus();
    root->play_mus("sound/ui/show_tip", true);
    g.frames(70);
    root->play_mus("sound/ui/no_such_track", true);
    // Long enough for a fade from full volume. The cleared flag shows that the fade came to its
    // end even though no clip followed it.
    g.frames(70);
    EXPECT_FALSE(music.is_playing());
    EXPECT_FALSE(root->m_stop_mus);
}

TEST_F(root_sound, a_tip_plays_its_sound_and_goes_to_the_floating_tips) {
    auto& tips = g.w.create_object("tips").add_component<recording_tips>();
    // The root sends tips through this member, so the recorder has to be in place before show_tip
    // is called.
    root->m_taps = &tips;
    root->show_tip("Bag full", "sound/ui/show_tip");
    EXPECT_EQ(tips.texts, (std::vector<std::string>{"Bag full"}));
    ASSERT_EQ(effects().size(), 1u);
}

TEST_F(root_sound, the_mask_fades_in_over_half_a_second_and_out_before_it_switches_off) {
    game::ui_fade* mask = root->m_mask.get();
    ASSERT_NE(mask, nullptr);
    root->to_mask();
    EXPECT_TRUE(mask->owner().active_self());
    // The fade takes 30 frames, so 15 give an alpha of one half. Frame 31 is one step too many,
    // and the alpha must still stop at exactly 1.
    g.frames(15);
    EXPECT_NEAR(mask->m_alpha, 0.5f, 0.02f);
    g.frames(16);
    EXPECT_FLOAT_EQ(mask->m_alpha, 1.0f);
    root->out_mask();
    // Halfway out the object has to stay active, or the rest of the fade would not be seen; it
    // goes inactive once the alpha reaches 0.
    g.frames(15);
    EXPECT_TRUE(mask->owner().active_self());
    g.frames(16);
    EXPECT_FLOAT_EQ(mask->m_alpha, 0.0f);
    EXPECT_FALSE(mask->owner().active_self());
}

TEST_F(root_sound, the_mask_stands_still_during_a_hit_pause) {
    game::ui_fade* mask = root->m_mask.get();
    root->m_hit_puase = true;
    root->to_mask();
    // Forty frames are more than a whole fade, so an alpha still at 0 means that the mask is held
    // and not merely slow.
    g.frames(40);
    EXPECT_FLOAT_EQ(mask->m_alpha, 0.0f);
}

// Reads one mixer parameter. The start value of 1000 is far from every level expected here, so a
// failed read cannot pass for a real one. A root without a mixer fails the check before the
// pointer is used, and the function still returns.
float mixer_db(const sys& root, const char* parameter) {
    float db = 1000.0f;
    EXPECT_TRUE(root.m_audioMixer && root.m_audioMixer->get_float(parameter, db)) << parameter;
    return db;
}

TEST_F(root_sound, volumes_reach_the_mixer_in_decibels) {
    struct row {
        float volume;
        float db;
    };
    // The level is 20 times the base-10 logarithm of the volume: 0.5 gives -6.0206 and 0.1 gives
    // -20. Zero has no logarithm, so it maps to the floor of -144, and a negative volume lands
    // there too.
    for (const row r : {row{0.0f, -144.0f}, row{0.5f, -6.0206f}, row{1.0f, 0.0f}, row{0.1f, -20.0f},
                        row{-0.3f, -144.0f}}) {
        root->set_music_volume(r.volume);
        root->set_sound_volume(r.volume);
        EXPECT_NEAR(mixer_db(*root, "BGM"), r.db, 0.001f) << r.volume;
        EXPECT_NEAR(mixer_db(*root, "SFX"), r.db, 0.001f) << r.volume;
        EXPECT_GE(root->m_music_volume(), 0.0f);  // a negative volume is silence
    }
}

TEST_F(root_sound, music_and_effects_sound_through_their_groups) {
    root->set_music_volume(0.5f);
    root->set_sound_volume(0.25f);
    root->play_sound("sound/ui/show_tip");
    ASSERT_EQ(effects().size(), 1u);
    // The sound volume counts twice, once on the source and once on its group: 0.25 times 0.25 is
    // 0.0625.
    EXPECT_NEAR(effects().front()->gain(), 0.25f * 0.25f, 1e-4f);
    engine::audio_source& music = *root->m_play_mus();
    ASSERT_NE(music.m_output, nullptr);
    EXPECT_EQ(music.m_output->name(), "Music");
    // With the source at full volume, the 0.5 of the group is all that is left in the gain.
    music.m_volume = 1.0f;
    EXPECT_NEAR(music.gain(), 0.5f, 1e-4f);
}

// Does without the fixture, whose constructor would start the game before the store could be
// filled.
TEST(root_sound_setup, stored_volumes_are_in_the_mixer_once_the_root_is_made) {
    engine::log::capture log;
    game::testing::game_world g;
    g.store.set_string("music", "0.5");
    g.store.set_string("sound", "0.1");
    ASSERT_TRUE(g.load_main_scene().ok());
    const sys* root = sys::instance();
    ASSERT_NE(root, nullptr);
    EXPECT_NEAR(mixer_db(*root, "BGM"), -6.0206f, 0.001f);
    EXPECT_NEAR(mixer_db(*root, "SFX"), -20.0f, 0.001f);
}

TEST_F(root_sound, without_a_mixer_volumes_are_kept_and_logged) {
    // From here on there is nothing to apply a volume to. The setter must still store the value
    // and say so in the log.
    root->m_audioMixer.reset();
    root->set_music_volume(0.3f);
    EXPECT_FLOAT_EQ(root->m_music_volume(), 0.3f);
    EXPECT_TRUE(log.contains("no audio mixer: BGM volume kept but not applied"));
}

TEST_F(root_sound, an_item_event_plays_the_row_of_the_item_with_its_suffix) {
    auto iron = root->m_item_manager->create_item(2000100);
    struct row {
        game::e_item_status status;
        const char* clip;
    };
    // The status picks the suffix. The last row uses the value 7, which has no suffix, so the bare
    // clip name of the item plays.
    for (const row r : {row{game::e_item_status::e_item_pick, "sound/item/iron_pick"},
                        row{game::e_item_status::e_item_click, "sound/item/iron_click"},
                        row{game::e_item_status::e_item_use, "sound/item/iron_use"},
                        row{game::e_item_status::e_item_remove, "sound/item/iron_remove"},
                        row{static_cast<game::e_item_status>(7), "sound/item/iron"}}) {
        // Sources of earlier rows may still be on the root, so the check reads the last one, which
        // is the newest.
        root->play_sound(iron.get(), r.status);
        ASSERT_FALSE(effects().empty());
        EXPECT_EQ(effects().back()->m_clip, r.clip);
    }
    const std::size_t played = effects().size();
    // Without an item there is no row to play, so the count has to stay as it was.
    root->play_sound(nullptr, game::e_item_status::e_item_pick);
    EXPECT_EQ(effects().size(), played);
}

TEST_F(root_sound, a_sound_at_a_point_plays_there_and_goes_with_its_clip) {
    // This sound gets an object of its own in the world, found by name, and does not sit among the
    // root's sources.
    root->play_sound("sound/ui/show_tip", glm::vec3(4.0f, 1.0f, 2.0f));  // 0.25 s long
    engine::object* one_shot = g.w.find("one shot audio");
    ASSERT_NE(one_shot, nullptr);
    auto* source = one_shot->get_component<engine::audio_source>();
    EXPECT_FLOAT_EQ(source->spatial_blend(), 1.0f);
    EXPECT_EQ(source->m_output, root->effects_output());
    EXPECT_EQ(one_shot->get_transform().position(), glm::vec3(4.0f, 1.0f, 2.0f));
    // The clip lasts 15 frames. At 20 the object is already gone, without the extra second that a
    // source on the root is given.
    g.frames(20);
    EXPECT_EQ(g.w.find("one shot audio"), nullptr);
    while (sources().size() <= 20) root->owner().add_component<engine::audio_source>();
    // The root now carries 21 sources, and the limit holds here as well, although this sound would
    // not be placed on the root.
    root->play_sound("sound/ui/show_tip", glm::vec3(0.0f));
    EXPECT_EQ(g.w.find("one shot audio"), nullptr);
}

TEST_F(root_sound, the_shared_source_plays_one_effect_at_a_time) {
    engine::audio_source* shared = root->m_play_sound.get();
    ASSERT_NE(shared, nullptr);
    root->play_sound_ex("sound/ui/show_tip");
    // The second call takes the same source over at once, so the first clip does not finish.
    root->play_sound_ex("sound/ui/click");
    EXPECT_EQ(shared->m_clip, "sound/ui/click");
    EXPECT_TRUE(shared->is_playing());
    EXPECT_TRUE(log.contains("play sound2"));
    root->m_play_sound = nullptr;
    root->play_sound_ex("sound/ui/show_tip");
    EXPECT_TRUE(log.contains("no shared sound source"));
}

TEST_F(root_sound, scene_sources_follow_the_sound_volume_times_their_own) {
    root->set_sound_volume(0.5f);
    std::string error;
    ASSERT_TRUE(engine::load_scene(g.w, g.assets, "scene/room").ok());
    // The sources take up the volume as frames run, so a check before this step would be too
    // early.
    g.frames(1);
    engine::object* ambience = g.w.find("room/ambience");
    ASSERT_NE(ambience, nullptr);
    const auto scene_sources = ambience->get_components<engine::audio_source>();
    ASSERT_EQ(scene_sources.size(), 2u);
    // The sources' own volumes are 0.5 and 0.25, and the sound volume of 0.5 halves both.
    EXPECT_FLOAT_EQ(scene_sources[0]->m_volume, 0.25f);
    EXPECT_FLOAT_EQ(scene_sources[1]->m_volume, 0.125f);
    EXPECT_EQ(scene_sources[0]->m_output, root->effects_output());
    root->set_sound_volume(1.0f);
    g.frames(1);
    // Back at 0.5, its own volume. The product is taken from the scene's value each time, not from
    // the last result, which would have stayed at 0.25.
    EXPECT_FLOAT_EQ(scene_sources[0]->m_volume, 0.5f);
}

TEST_F(root_sound, a_click_sound_plays_its_row_on_every_click) {
    engine::object& b = g.w.create_object("a button");
    b.add_component<game::click_sound>().m_sound_id = 114;
    // The button is added as the component starts, so it can be looked up only after a frame.
    g.frames(1);
    auto* pressed = b.get_component<engine::button>();
    ASSERT_NE(pressed, nullptr);  // added when the object had none
    EXPECT_TRUE(pressed->click());
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_EQ(effects().front()->m_clip, "sound/ui/enter_chapter");
}

TEST_F(root_sound, music_fades_from_one_track_to_the_next_through_the_music_group) {
    root->set_music_volume(0.5f);
    engine::audio_source& music = *root->m_play_mus();
    root->play_mus("music/room", true);
    g.frames(61);  // the idle source starts at volume 1, which fades out over a second first
    EXPECT_EQ(music.m_clip, "music/room");
    g.frames(600);
    // The setting sets the source and the group both.
    EXPECT_NEAR(music.gain(), 0.5f * 0.5f, 0.01f);
    root->play_mus("music/main_1", true);
    g.frames(15);  // half a volume fades in half a second
    EXPECT_EQ(music.m_clip, "music/room");
    // After 15 frames the source is down from 0.5 to 0.25, and the group halves that to 0.125.
    EXPECT_NEAR(music.gain(), 0.25f * 0.5f, 0.01f);
    // Makes 35 frames in all, a few past the 30 that the fade needs, so the new track has begun
    // but is barely heard.
    g.frames(20);
    EXPECT_EQ(music.m_clip, "music/main_1");
    EXPECT_LT(music.gain(), 0.05f);
    g.frames(600);
    EXPECT_NEAR(music.gain(), 0.25f, 0.01f);
}

}  // namespace
