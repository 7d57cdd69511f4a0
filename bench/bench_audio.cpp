// Sound for a hundred sources playing at once, half of them positional: the main thread's share
// of a frame (reading the world's voices and handing them to the mix, as the sound device does
// once a frame) and one device buffer of 1024 frames mixed on the device's thread.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mix.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_voices.h"
#include "engine/core/world.h"

namespace {

constexpr int k_sources = 100;
constexpr int k_rate = 44100;
constexpr std::size_t k_buffer_frames = 1024;

struct hundred_sources {
    hundred_sources() {
        w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
        w.create_object("ears").add_component<engine::audio_listener>();
        const char* clips[] = {"sound/ui/click", "sound/item/gold", "music/room"};
        for (int i = 0; i < k_sources; ++i) {
            engine::object& o = w.create_object("source");
            o.get_transform().set_position(
                {static_cast<float>(i % 10) * 4.0f, 0, static_cast<float>(i / 10) * 4.0f});
            auto& s = o.add_component<engine::audio_source>();
            s.m_clip = clips[i % 3];
            s.m_loop = true;
            s.set_spatial_blend(i % 2 == 0 ? 1.0f : 0.0f);
            s.play();
        }
    }
    engine::world w;
    engine::audio_voices voices{k_rate};
    std::vector<engine::voice> playing;
};

void BM_audio_frame_hand_over(benchmark::State& state) {
    hundred_sources s;
    engine::audio_voices::keep_places(s.playing, s.voices.read(s.w).voices);  // clips converted once
    for (auto _ : state) {
        engine::audio_frame frame = s.voices.read(s.w);
        engine::audio_voices::keep_places(s.playing, std::move(frame.voices));
        benchmark::DoNotOptimize(s.playing.data());
    }
}
BENCHMARK(BM_audio_frame_hand_over);

void BM_audio_device_buffer_mix(benchmark::State& state) {
    hundred_sources s;
    engine::audio_frame frame = s.voices.read(s.w);
    engine::audio_voices::keep_places(s.playing, std::move(frame.voices));
    std::vector<float> out(k_buffer_frames * engine::mix_channels);
    for (auto _ : state) {
        engine::mix(s.playing, frame.listener, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_audio_device_buffer_mix);

}  // namespace

BENCHMARK_MAIN();
