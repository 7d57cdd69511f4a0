#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

std::string u32(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

// An 8-bit mono PCM WAV at 8000 bytes a second that plays for `seconds`.
engine::asset wav(float seconds) {
    const auto samples = static_cast<std::uint32_t>(seconds * 8000);
    const std::string fmt =
        std::string("\x01\x00\x01\x00", 4) + u32(8000) + u32(8000) + std::string("\x01\x00\x08\x00", 4);
    const std::string body =
        "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(samples) + std::string(samples, '\x80');
    return {"wav", "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body};
}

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
    EXPECT_EQ(played->owner().get_transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(played->owner().parent(), nullptr);

    // Two at once are two sources.
    engine::play_clip_at_point(w, "sound/hit", wav(2.0f), {0, 0, 0}, 1.0f);
    EXPECT_EQ(one_shots(w), 2);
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

}  // namespace
