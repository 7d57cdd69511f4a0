#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string u32(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

// An 8-bit mono PCM WAV at 8000 samples a second with `samples` samples, and an odd-sized
// chunk before the format chunk to show padding is skipped.
std::string wav(std::uint32_t samples) {
    const std::string fmt =
        std::string("\x01\x00\x01\x00", 4) + u32(8000) + u32(8000) + std::string("\x01\x00\x08\x00", 4);
    const std::string body = "WAVE" + std::string("LIST") + u32(3) + "abc" + '\0' + "fmt " + u32(16) + fmt +
                             "data" + u32(samples) + std::string(samples, '\x80');
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

TEST(audio_clip, a_wav_file_plays_for_its_data_size_over_its_byte_rate) {
    const auto length = engine::clip_length({"wav", wav(4000)});
    ASSERT_TRUE(length);
    EXPECT_FLOAT_EQ(*length, 0.5f);
}

TEST(audio_clip, anything_else_is_not_a_clip) {
    const std::string good = wav(800);
    const std::pair<const char*, std::string> cases[] = {
        {"png", good},                    // not a sound file
        {"wav", "RIFF"},                  // too short
        {"wav", good.substr(0, 20)},      // ends inside the format chunk, before any data
        {"wav", "RIFX" + good.substr(4)}  // not RIFF
    };
    for (const auto& [kind, bytes] : cases)
        EXPECT_FALSE(engine::clip_length({kind, bytes})) << kind << bytes.size();
}

}  // namespace
