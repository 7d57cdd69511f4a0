/*
 * Compares what the audio device really plays with what the mixer computes, and checks that a
 * device that fails to open does no harm. Each test picks SDL's audio driver through the
 * environment before opening the device, then hands it the same small world of playing sources.
 * The reference mix and the device read that world with no step between them, so both start from
 * one playback position. The device's samples come back through a file that the disk driver writes
 * while the test polls it.
 */
#include "engine/window/audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/assets/memory_source.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_voices.h"
#include "engine/audio/wav_builder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

// A world with a flat 8-bit 22 kHz clip at half volume and a positional 16-bit one 30 m from
// the listener, both starting loud enough to be found in a recording.
struct sounding_world {
    sounding_world() {
        auto clips = std::make_shared<engine::testing::memory_source>();
        std::vector<std::uint8_t> ramp;
        // Values run from 200 down to 151, all above 128, the silent level of unsigned 8-bit WAV,
        // so the clip has no silent sample that could be taken for the lead-in.
        for (int i = 0; i < 2000; ++i) ramp.push_back(static_cast<std::uint8_t>(200 - i % 50));
        clips->put("ramp", "wav", engine::testing::wav_file({1, 22050, 8}, engine::testing::pcm8(ramp)));
        std::vector<std::int16_t> tone;
        for (int i = 0; i < 3000; ++i) tone.insert(tone.end(), {static_cast<std::int16_t>(9000 - i), -6000});
        clips->put("tone", "wav", engine::testing::wav_file({2, 44100, 16}, engine::testing::pcm16(tone)));
        w.service<engine::asset_db>().add_source(clips);
        w.create_object("ears").add_component<engine::audio_listener>();
        add("ramp", {0, 0, 0}, 0.0f).m_volume = 0.5f;
        add("tone", {0, 30, 0}, 1.0f);
    }
    engine::audio_source& add(const char* clip, glm::vec3 at, float blend) {
        engine::object& o = w.create_object(clip);
        o.get_transform().set_position(at);
        auto& s = o.add_component<engine::audio_source>();
        s.m_clip = clip;
        s.set_spatial_blend(blend);
        s.play();
        return s;
    }
    engine::world w;
};

// Sets an environment variable for one test, putting back what was there: the window's tests may
// share a process.
class scoped_env {
public:
    scoped_env(const char* name, const std::string& value) : m_name(name) {
        // Copied at once, since setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~scoped_env() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    scoped_env(const scoped_env&) = delete;
    scoped_env& operator=(const scoped_env&) = delete;

private:
    const char* m_name;
    // Empty when the variable was not set, which the destructor must tell apart from set to an
    // empty string.
    std::optional<std::string> m_old;
};

// A missing file gives no samples, and a sample only partly written is dropped: 10 bytes make 2
// floats.
std::vector<float> read_floats(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out(bytes.size() / sizeof(float));
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

TEST(audio_device, the_disk_drivers_recording_is_the_mix) {
    const std::string file = ::testing::TempDir() + "delve_audio_device_capture.raw";
    // A recording left by an earlier run would otherwise be read as this one's.
    std::filesystem::remove(file);
    const scoped_env driver("SDL_AUDIODRIVER", "disk");
    const scoped_env recording("SDL_DISKAUDIOFILE", file);
    sounding_world s;
    s.w.step(0.02f);

    // What the mix makes of the world's first frame, the clips' whole length and a little more.
    engine::audio_voices voices(engine::audio_device::mix_rate);
    std::vector<engine::voice> playing;
    engine::audio_frame frame = voices.read(s.w);
    // Only the voices are moved out; the frame's listener is still needed for the mix.
    engine::audio_voices::keep_places(playing, std::move(frame.voices));
    std::vector<float> expected(5000 * engine::mix_channels);
    engine::mix(playing, frame.listener, expected);

    engine::audio_device device;
    ASSERT_TRUE(device.open());
    device.update(s.w);
    // The recording holds silence until the voices reached the device's thread, then the mix.
    std::vector<float> recorded;
    std::size_t start = 0;
    for (auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         std::chrono::steady_clock::now() < give_up;
         std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
        recorded = read_floats(file);
        // Stops at the size when all is silent, so the subtractions below cannot wrap below zero.
        for (start = 0; start < recorded.size() && recorded[start] == 0.0f;) ++start;
        if (start < recorded.size() && recorded.size() - start >= expected.size()) break;
    }
    device.close();
    std::filesystem::remove(file);
    ASSERT_GE(recorded.size() - start, expected.size())
        << "the device recorded " << recorded.size() << " samples";
    // A start inside a frame would mean the channels are shifted against each other.
    EXPECT_EQ(start % engine::mix_channels, 0u);
    // Asserting stops at the first wrong sample instead of reporting thousands.
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_NEAR(recorded[start + i], expected[i], 1e-6f) << "sample " << i;
}

TEST(audio_device, a_device_that_cannot_open_is_logged_once_and_the_sources_play_on) {
    const scoped_env driver("SDL_AUDIODRIVER", "no_such_driver");
    sounding_world s;
    engine::log::capture log;
    engine::audio_device device;
    EXPECT_FALSE(device.open());
    EXPECT_FALSE(device.open());
    device.update(s.w);
    // The step is shorter than the ramp clip, 2000 samples at 22050 Hz or about 0.09 s, so the
    // source cannot have ended by itself.
    s.w.step(0.02f);
    int lines = 0;
    for (const std::string& line : log.lines()) lines += line.find("audio: ") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(s.w.find("ramp")->get_component<engine::audio_source>()->is_playing());
}

}  // namespace
