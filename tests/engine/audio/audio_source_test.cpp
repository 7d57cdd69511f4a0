/*
 * Checks one-shot sources started by play_clip_at_point and the settings a source keeps. The clips
 * are WAV bytes built in memory to a length in seconds, so stepping the world by known amounts
 * decides which of them should have ended. Each one-shot sits on a root object, which lets a count
 * of live roots with a source tell how many remain. The other tests cover the output group, the
 * limits of the spatial blend and a source built from prefab text.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/assets/asset_db.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

// Writes the value as four bytes, lowest first, as RIFF files store numbers: 8000 is 0x1f40 and
// becomes 40 1f 00 00.
std::string u32(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

// An 8-bit mono PCM WAV at 8000 bytes a second that plays for `seconds`.
engine::asset wav(float seconds) {
    // One byte a sample makes this both the sample count and the data size: 0.5 seconds gives 4000
    // bytes.
    const auto samples = static_cast<std::uint32_t>(seconds * 8000);
    // The explicit lengths are needed because the literals contain zero bytes; without them each
    // string would stop at the first zero. The rate appears twice, as samples and as bytes a
    // second, which are equal when a sample is one byte.
    const std::string fmt =
        std::string("\x01\x00\x01\x00", 4) + u32(8000) + u32(8000) + std::string("\x01\x00\x08\x00", 4);
    const std::string body =
        "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(samples) + std::string(samples, '\x80');
    // The RIFF size counts everything after itself. For 4000 samples that is 4 for WAVE, 24 for
    // the format chunk, 8 for the data header and the samples, 4036 in all.
    return {"wav", "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body};
}

// Destruction is deferred, so a root already marked for it can still be in the list and must not
// be counted.
int one_shots(const engine::world& w) {
    int n = 0;
    for (const auto& o : w.roots())
        if (!o->is_destroying() && o->get_component<engine::audio_source>()) ++n;
    return n;
}

TEST(play_clip_at_point, plays_once_where_asked_and_goes_after_the_clip) {
    engine::world w;
    engine::audio_source* played = engine::play_clip_at_point(w, "sound/hit", wav(0.5f), {1, 2, 3}, 0.25f);
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(played->is_playing());
    EXPECT_EQ(played->m_clip, "sound/hit");
    EXPECT_FLOAT_EQ(played->m_volume, 0.25f);
    EXPECT_FALSE(played->m_loop);
    EXPECT_FLOAT_EQ(played->spatial_blend(), 1.0f);  // it sounds from its point
    EXPECT_EQ(played->m_output, nullptr);
    EXPECT_EQ(played->owner().get_transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(played->owner().parent(), nullptr);

    // Two at once are two sources.
    engine::play_clip_at_point(w, "sound/hit", wav(2.0f), {0, 0, 0}, 1.0f);
    EXPECT_EQ(one_shots(w), 2);
    // 0.0625 is a power of two, so the steps add up without rounding: seven make 0.4375 seconds,
    // before the short clip's end, and the two after them reach 0.5625, past it.
    for (int i = 0; i < 7; ++i) w.step(0.0625f);
    EXPECT_EQ(one_shots(w), 2);
    w.step(0.0625f);
    w.step(0.0625f);
    EXPECT_EQ(one_shots(w), 1);  // the half-second clip is gone, the two-second one plays on
}

TEST(play_clip_at_point, an_asset_that_is_not_a_clip_is_logged_and_plays_nothing) {
    engine::world w;
    engine::log::capture log;
    EXPECT_EQ(engine::play_clip_at_point(w, "ui/icon", {"png", "not sound"}, {0, 0, 0}, 1.0f), nullptr);
    EXPECT_TRUE(log.contains("'ui/icon' is not an audio clip"));
    EXPECT_EQ(one_shots(w), 0);
}

TEST(play_clip_at_point, sends_to_the_group_it_is_given) {
    engine::world w;
    std::string error;
    auto mixer = engine::audio_mixer::parse(
        "<mixer><group name='Master' volume='-6.0206'><group name='Effects' "
        "volume='-6.0206'/></group></mixer>",
        "mixer", error);
    ASSERT_TRUE(mixer) << error;
    engine::audio_source* played =
        engine::play_clip_at_point(w, "sound/hit", wav(0.5f), {0, 0, 0}, 0.8f, mixer->find_group("Effects"));
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->m_output, mixer->find_group("Effects"));
    EXPECT_NEAR(played->gain(), 0.2f, 1e-5f);  // 0.8 x 0.5 x 0.5
}

TEST(audio_source, spatial_blend_stays_between_flat_and_positional) {
    engine::world w;
    auto& source = w.create_object("s").add_component<engine::audio_source>();
    EXPECT_FLOAT_EQ(source.spatial_blend(), 0.0f);
    // Values outside 0 to 1 are pulled to the nearer end, so 1.5 reads back as 1 and -0.5 as 0.
    const struct { float set, read; } cases[] = {{0.25f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.5f, 0.0f}};
    for (const auto& c : cases) {
        source.set_spatial_blend(c.set);
        EXPECT_FLOAT_EQ(source.spatial_blend(), c.read) << c.set;
    }
}

TEST(audio_source, a_scene_sets_its_clip_volume_loop_and_spatial_blend) {
    engine::world w;
    const auto built = engine::build_prefab(w, R"(<prefab><object name="speaker">
        <component type="audio_source" m_clip="sound/fire" m_volume="0.4" m_loop="true" m_spatial_blend="0.75"/>
        </object></prefab>)",
                                            "scene/test");
    ASSERT_TRUE(built.ok()) << built.error;
    const auto* source = built.root()->get_component<engine::audio_source>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->m_clip, "sound/fire");
    EXPECT_FLOAT_EQ(source->m_volume, 0.4f);
    EXPECT_TRUE(source->m_loop);
    EXPECT_FLOAT_EQ(source->spatial_blend(), 0.75f);
    // The world has not been stepped, so building the prefab must not start the clip by itself.
    EXPECT_FALSE(source->is_playing());
}

}  // namespace
