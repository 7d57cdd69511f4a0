/*
 * Checks that WAV bytes are read into a format and decoded to float samples, and that files which
 * cannot be played are refused with an exact message. Inputs come from the builder helpers, or are
 * cut and spliced by hand where the chunk layout itself must be wrong. Decoding works from the
 * result of a successful read.
 */
#include "engine/audio/wav_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/wav_builder.h"

namespace {

using engine::testing::pcm16;
using engine::testing::pcm8;
using engine::testing::u32_le;
using engine::testing::wav_file;

TEST(wav_reader, reads_8_and_16_bit_mono_and_stereo_at_any_rate) {
    std::string error;
    // Four samples over two channels make two frames. Samples are divided by 32768, so -32768
    // becomes exactly -1 while 32767 stays just below 1.
    const std::string stereo = wav_file({2, 48000, 16}, pcm16({-32768, 16384, 32767, 0}));
    const auto read = engine::read_wav_format(stereo, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->channels, 2);
    EXPECT_EQ(read->rate, 48000);
    EXPECT_EQ(read->frames(), 2u);
    EXPECT_FALSE(read->truncated);
    EXPECT_EQ(engine::decode_samples(*read).samples,
              (std::vector<float>{-1.0f, 0.5f, 32767.0f / 32768, 0.0f}));

    // 8-bit samples are centred on 128 and divided by 128: 0 gives -1, 128 gives 0 and 255 gives
    // 127/128.
    const std::string mono = wav_file({1, 11025, 8}, pcm8({0, 128, 255}));
    const auto low = engine::read_wav_format(mono, error);
    ASSERT_TRUE(low) << error;
    EXPECT_EQ(engine::decode_samples(*low).samples, (std::vector<float>{-1.0f, 0.0f, 127.0f / 128}));
}

TEST(wav_reader, a_data_chunk_claiming_more_than_the_file_holds_gives_the_whole_frames_there) {
    std::string error;
    // Three 16-bit samples are 6 bytes and a stereo frame takes 4, so one whole frame is there
    // although the chunk claims 4000 bytes.
    const std::string cut = wav_file({2, 8000, 16}, pcm16({1, 2, 3}), 4000);
    const auto read = engine::read_wav_format(cut, error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(read->truncated);
    EXPECT_EQ(read->frames(), 1u);  // the second frame's right sample is missing
}

TEST(wav_reader, refuses_what_it_does_not_play_and_says_why) {
    const std::string fine = wav_file({1, 8000, 8}, pcm8({128, 128}));
    // The first 36 bytes of the good file are the 12-byte RIFF header and the 24-byte format
    // chunk, so that cut ends just before the data chunk. In the last case the chunk body starts
    // at byte 20, and adding 0xfffffff0 in 32 bits would wrap round to 4, back inside the file.
    const std::pair<std::string, const char*> cases[] = {
        {"RIFX" + fine.substr(4), "not a RIFF WAVE file"},
        {fine.substr(0, 11), "not a RIFF WAVE file"},
        {wav_file({1, 8000, 8, 3}, pcm8({128})), "not PCM (format 3)"},
        {wav_file({3, 8000, 8}, pcm8({128, 128, 128})), "3 channels (1 or 2 are played)"},
        {wav_file({1, 8000, 24}, std::string(3, '\0')), "24 bits a sample (8 or 16 are played)"},
        {wav_file({1, 4000, 8}, pcm8({128})), "a rate of 4000 (8000 to 192000 are played)"},
        {fine.substr(0, 36), "no data chunk"},
        {"RIFF" + u32_le(20) + "WAVE" + "data" + u32_le(2) + "ab",
         "the data chunk comes before the format chunk"},
        {"RIFF" + u32_le(20) + "WAVE" + "fmt " + u32_le(8) + std::string(8, '\1'),
         "the format chunk is shorter than 16 bytes"},
        {"RIFF" + u32_le(20) + "WAVE" + "LIST" + u32_le(0xfffffff0u) + "xyz", "no data chunk"},
    };
    for (const auto& [bytes, why] : cases) {
        std::string error;
        EXPECT_FALSE(engine::read_wav_format(bytes, error)) << why;
        EXPECT_EQ(error, why);
    }
}

}  // namespace
