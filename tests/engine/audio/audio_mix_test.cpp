/*
 * Mixes small clips with known samples and compares the output number by number. Each case sets up
 * sources and listeners in a world, then goes through steps that change something and hear a few
 * frames. Hearing reads the world's voices, joins them to the ones already playing so that clips
 * go on where they were, and mixes them for the listener found. Cases are built from small
 * functions put together in order, and some act on the first source played, so a play has to come
 * before them.
 */
#include "engine/audio/audio_mix.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/assets/memory_source.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_voices.h"
#include "engine/audio/wav_builder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::testing::pcm16;
using engine::testing::pcm8;
using engine::testing::wav_file;

// A world read and mixed as a sound device does once a frame, at 44.1 kHz. Its clips:
//   "steady"  16-bit stereo, 8 frames of left 0.5, right -0.25
//   "steps"   16-bit mono, 0.25, 0.5, 0.75
//   "low"     8-bit mono at 22.05 kHz, 0.5, -0.5, 0.5
struct mix_scene {
    // 16-bit samples are divided by 32768, so 16384 is 0.5 and -8192 is -0.25. 8-bit samples are
    // unsigned around 128: 192 gives (192 - 128) / 128 = 0.5, and 64 gives -0.5.
    mix_scene() {
        auto source = std::make_shared<engine::testing::memory_source>();
        std::vector<std::int16_t> steady;
        for (int i = 0; i < 8; ++i) steady.insert(steady.end(), {16384, -8192});
        source->put("steady", "wav", wav_file({2, 44100, 16}, pcm16(steady)));
        source->put("steps", "wav", wav_file({1, 44100, 16}, pcm16({8192, 16384, 24576})));
        source->put("low", "wav", wav_file({1, 22050, 8}, pcm8({192, 64, 192})));
        w.service<engine::asset_db>().add_source(source);
    }
    // The object takes the clip's name, so the clip must be one that an asset source holds under
    // that name.
    engine::audio_source& play(const char* clip, glm::vec3 at = glm::vec3(0.0f)) {
        engine::object& o = w.create_object(clip);
        o.get_transform().set_position(at);
        auto& s = o.add_component<engine::audio_source>();
        s.m_clip = clip;
        s.play();
        return s;
    }
    // Listeners all get the same name. The case with two of them relies on a lookup of "ears"
    // giving the first one made.
    void listen_at(glm::vec3 at) {
        engine::object& o = w.create_object("ears");
        o.get_transform().set_position(at);
        o.add_component<engine::audio_listener>();
    }
    // One frame: the world's voices handed over, then `frames` stereo frames mixed.
    std::vector<float> hear(std::size_t frames) {
        engine::audio_frame frame = voices.read(w);
        // playing outlives the call and the new voices are matched against it. Replacing it
        // outright would start each clip again at every frame, and a clip could never reach its
        // end.
        engine::audio_voices::keep_places(playing, std::move(frame.voices));
        std::vector<float> out(frames * engine::mix_channels);
        engine::mix(playing, frame.listener, out);
        return out;
    }

    engine::world w;
    // The rate the mix runs at, equal to that of "steady" and "steps", so their samples come out
    // unchanged; only "low" has to be converted.
    engine::audio_voices voices{44100};
    std::vector<engine::voice> playing;
    // Set by the first play act and null until then. It does not own the source, so it must not be
    // used after that source is destroyed.
    engine::audio_source* first = nullptr;
};

using act = std::function<void(mix_scene&)>;
// before runs first, then as many frames are mixed as heard has pairs, so the length of heard also
// sets how long the step lasts.
struct mix_step {
    act before;
    std::vector<float> heard;  // interleaved left, right
};
struct mix_case {
    const char* what;
    act setup;
    std::vector<mix_step> steps;
};

const act nothing = [](mix_scene&) {};
// Returns a function to run later on a scene, not a playing source. It copies its arguments, so
// they may be temporaries. A blend of 0 is flat and 1 is fully by distance.
act play(const char* clip, glm::vec3 at = glm::vec3(0.0f), float blend = 0.0f) {
    return [=](mix_scene& s) {
        engine::audio_source& played = s.play(clip, at);
        played.set_spatial_blend(blend);
        // Later plays leave this alone, so on_first keeps meaning the earliest source in cases
        // with several.
        if (!s.first) s.first = &played;
    };
}
// Runs a before b, and the order counts: on_first in b needs the source that a play in a has made.
act then(act a, act b) {
    return [=](mix_scene& s) {
        a(s);
        b(s);
    };
}
act listener_at(glm::vec3 at) {
    return [=](mix_scene& s) { s.listen_at(at); };
}
// Reads s.first when the act runs, not when it is made, because no scene exists yet while the
// table of cases is built.
act on_first(std::function<void(engine::audio_source&)> change) {
    return [=](mix_scene& s) { change(*s.first); };
}

TEST(audio_mix, sounds_each_source_at_its_gain_from_where_it_is) {
    const float half = 0.5f, quarter = 0.25f;
    // The positional cases use distances of 10 (from 0, 6, 8), 30 and 60, which give full, half
    // and no volume. Half blend at 60 is 0.5 * 1 + 0.5 * 0, so 0.5 is heard as 0.25. The "low"
    // clip has half the mix's rate, so each sample covers two output frames: 0.5, then 0 midway to
    // -0.5, and so on, and the last one is held because none follows.
    const mix_case cases[] = {
        {"a source plays its clip at its volume",
         then(play("steady"), on_first([](auto& a) { a.m_volume = 0.5f; })),
         {{nothing, {0.25f, -0.125f, 0.25f, -0.125f}}}},
        {"mixer groups multiply down to the master",
         then(play("steady"), on_first([](engine::audio_source& a) {
                  // -6.0206 dB is a factor of 10^(-6.0206 / 20), about 0.5. Effects lies inside
                  // Master, so both apply: 0.5 * 0.5 = 0.25, which turns 0.5 and -0.25 into 0.125
                  // and -0.0625.
                  std::string error;
                  auto mixer = engine::audio_mixer::parse(
                      "<mixer><group name='Master' volume='-6.0206'>"
                      "<group name='Effects' volume='-6.0206'/></group></mixer>",
                      "mixer", error);
                  a.m_output = mixer->find_group("Effects");
              })),
         {{nothing, {0.125f, -0.0625f}}}},
        {"two sources add up, and the sum stops at full scale",
         then(play("steady"), play("steady")),
         {{nothing, {1.0f, -0.5f}}}},
        {"without a listener a positional source sounds flat",
         play("steady", {200, 0, 0}, 1.0f),
         {{nothing, {half, -quarter}}}},
        {"within the near distance a positional source is at full",
         then(listener_at({0, 0, 0}), play("steady", {0, 6, 8}, 1.0f)),
         {{nothing, {half, -quarter}}}},
        {"halfway to the far distance it is at half",
         then(listener_at({0, 0, 0}), play("steady", {0, 0, 30}, 1.0f)),
         {{nothing, {quarter, -0.125f}}}},
        {"past the far distance it is silent",
         then(listener_at({0, 0, 0}), play("steady", {60, 0, 0}, 1.0f)),
         {{nothing, {0, 0}}}},
        {"a half blend is half flat, half by distance",
         then(listener_at({0, 0, 0}), play("steady", {60, 0, 0}, 0.5f)),
         {{nothing, {quarter, -0.125f}}}},
        {"the first enabled listener is the one heard from",
         then(then(listener_at({100, 0, 0}), listener_at({0, 0, 0})),
              then([](mix_scene& s) { s.w.find("ears")->set_active(false); },
                   play("steady", {0, 0, 30}, 1.0f))),
         {{nothing, {quarter, -0.125f}}}},
        {"a clip ends and stays silent",
         play("steps"),
         {{nothing, {0.25f, 0.25f, 0.5f, 0.5f}}, {nothing, {0.75f, 0.75f, 0, 0}}, {nothing, {0, 0}}}},
        {"a looping clip wraps to its start",
         then(play("steps"), on_first([](auto& a) { a.m_loop = true; })),
         {{nothing, {0.25f, 0.25f, 0.5f, 0.5f, 0.75f, 0.75f, 0.25f, 0.25f}}, {nothing, {0.5f, 0.5f}}}},
        {"a pause holds the clip where it is",
         play("steps"),
         {{nothing, {0.25f, 0.25f}},
          {on_first([](auto& a) { a.pause(); }), {0, 0, 0, 0}},
          {on_first([](auto& a) { a.unpause(); }), {0.5f, 0.5f}}}},
        {"playing again starts over",
         play("steps"),
         {{nothing, {0.25f, 0.25f, 0.5f, 0.5f}}, {on_first([](auto& a) { a.play(); }), {0.25f, 0.25f}}}},
        {"a stopped source is silent",
         play("steps"),
         {{nothing, {0.25f, 0.25f}}, {on_first([](auto& a) { a.stop(); }), {0, 0}}}},
        {"an 8-bit 22 kHz mono clip plays on both sides at the mix's rate",
         play("low"),
         {{nothing, {0.5f, 0.5f, 0, 0, -0.5f, -0.5f, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f}}, {nothing, {0, 0}}}},
        {"a destroyed source is silent the next frame",
         play("steady"),
         {{nothing, {half, -quarter}}, {[](mix_scene& s) { s.w.destroy(s.first->owner()); }, {0, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a scene of its own, so no voice or listener reaches the next, while the
        // steps within a case share one and continue from each other.
        mix_scene s;
        c.setup(s);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i].before(s);
            const std::vector<float> heard = s.hear(c.steps[i].heard.size() / engine::mix_channels);
            // Stops before the loop below could index past the end of the shorter list.
            ASSERT_EQ(heard.size(), c.steps[i].heard.size());
            for (std::size_t k = 0; k < heard.size(); ++k)
                EXPECT_NEAR(heard[k], c.steps[i].heard[k], 1e-4f) << "step " << i << " sample " << k;
        }
    }
}

// A damaged clip is still played as far as it goes, while one in a format that is not played stays
// silent. Both leave one log line, however often they are played or mixed.
TEST(audio_mix, a_clip_cut_short_plays_what_is_there_and_is_logged_once) {
    mix_scene s;
    auto cut = std::make_shared<engine::testing::memory_source>();
    cut->put("cut", "wav", wav_file({1, 44100, 16}, pcm16({16384, 16384}), 2000));
    cut->put("odd", "wav", wav_file({1, 44100, 24}, std::string(6, '\x10')));
    s.w.service<engine::asset_db>().add_source(cut);
    // Has to exist before the first mix, or lines logged while the clips are read would be missed.
    engine::log::capture log;
    // Played twice for two reasons: the log must still have one line, and the voices add up, 0.5 +
    // 0.5 = 1 on both sides.
    s.play("cut");
    s.play("cut");
    s.play("odd");
    const std::vector<float> heard = s.hear(3);
    // Two frames of sound, then silence where the samples run out. The 24-bit clip adds nothing.
    // The values are exact in binary, so no tolerance is needed.
    EXPECT_EQ(heard, (std::vector<float>{1, 1, 1, 1, 0, 0}));
    // Mixes once more so that a message repeated at each frame would be counted below.
    s.hear(1);
    int cut_lines = 0, odd_lines = 0;
    for (const std::string& line : log.lines()) {
        // The comparison adds 1 for a line that has the text and 0 for others, so unrelated log
        // lines do not disturb the counts.
        cut_lines += line.find("sound cut: the file ends inside its samples") != std::string::npos;
        odd_lines += line.find("sound odd: 24 bits a sample (8 or 16 are played)") != std::string::npos;
    }
    EXPECT_EQ(cut_lines, 1);
    EXPECT_EQ(odd_lines, 1);
}

}  // namespace
