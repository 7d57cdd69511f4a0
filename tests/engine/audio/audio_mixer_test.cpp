/*
 * Checks how an XML mixer text becomes a tree of volume groups, and how audio sources, exposed
 * parameters and the asset cache use that tree. Most tests parse the same three-group text, reach
 * a group by its name or its parameter, and compare volumes in decibels with linear gains. The
 * refusal tests instead look at the error string that parsing fills in while it returns null. The
 * asset tests load through a database whose in-memory source counts its reads, so a cached mixer
 * can be told from one parsed again.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/assets/asset_db.h"
#include "engine/assets/memory_source.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace {

// Master at half gain (-6.0206 dB), music at full gain, effects at a tenth (-20 dB).
const char* const k_mixer = R"(<mixer>
  <group name="Master" volume="-6.0206">
    <group name="Music" parameter="music_volume"/>
    <group name="Effects" volume="-20" parameter="effects_volume"/>
  </group>
</mixer>
)";

// A refused text fails the calling test with the parser's error, but EXPECT does not stop the test
// and the null pointer is still returned. Callers dereference the result at once, so they need
// text that parses.
std::shared_ptr<engine::audio_mixer> parse(const char* text) {
    std::string error;
    auto mixer = engine::audio_mixer::parse(text, "sound/mixer", error);
    EXPECT_TRUE(mixer) << error;
    return mixer;
}

TEST(audio_mixer, a_source_sounds_at_its_volume_times_each_group_gain_up_to_the_master) {
    engine::world w;
    auto mixer = parse(k_mixer);
    auto& effect = w.create_object("effect").add_component<engine::audio_source>();
    effect.m_volume = 0.8f;
    effect.m_output = mixer->find_group("Effects");
    auto& music = w.create_object("music").add_component<engine::audio_source>();
    music.m_volume = 0.6f;
    music.m_output = mixer->group_of("music_volume");
    // Gains multiply along the parent chain. -6.0206 dB is 10^(-6.0206/20) = 0.5 and -20 dB is
    // 0.1, so the effect gives 0.8 x 0.5 x 0.1 = 0.04, and the music, whose own group is at 0 dB,
    // gives 0.6 x 0.5 = 0.3.
    EXPECT_NEAR(effect.gain(), 0.8f * 0.5f * 0.1f, 1e-5f);
    EXPECT_NEAR(music.gain(), 0.6f * 0.5f, 1e-5f);

    // +6.0206 dB doubles the music group; -144 dB all but silences the effects.
    ASSERT_TRUE(mixer->set_float("music_volume", 6.0206f));
    ASSERT_TRUE(mixer->set_float("effects_volume", -144.0f));
    // Doubling the music group cancels the master's half, 2 x 0.5 = 1, which leaves the source's
    // own 0.6. The sources pick up the new volumes without being given their groups again.
    EXPECT_NEAR(music.gain(), 0.6f, 1e-5f);
    // -144 dB is a factor of about 6.3e-8, so the product is about 0.8 x 0.5 x 6.3e-8 = 2.5e-8.
    // The bound accepts that as well as an exact zero.
    EXPECT_LT(effect.gain(), 1e-7f);

    auto& plain = w.create_object("plain").add_component<engine::audio_source>();
    plain.m_volume = 0.7f;
    EXPECT_FLOAT_EQ(plain.gain(), 0.7f);  // no output group: the volume alone
}

TEST(audio_mixer, exposed_parameters_read_and_set_group_volumes_in_decibels) {
    auto mixer = parse(k_mixer);
    // Starts at a value neither parameter holds, so a get_float that returned true without writing
    // would be caught.
    float db = 1.0f;
    ASSERT_TRUE(mixer->get_float("effects_volume", db));
    EXPECT_FLOAT_EQ(db, -20.0f);
    ASSERT_TRUE(mixer->get_float("music_volume", db));
    EXPECT_FLOAT_EQ(db, 0.0f);  // no volume written: 0 dB
    ASSERT_TRUE(mixer->set_float("music_volume", -144.0f));
    ASSERT_TRUE(mixer->get_float("music_volume", db));
    EXPECT_FLOAT_EQ(db, -144.0f);
    // The parameter and the group show one and the same volume: what was set under the parameter's
    // name is read here from the group found by its own name.
    EXPECT_FLOAT_EQ(mixer->find_group("Music")->volume_db(), -144.0f);
    EXPECT_EQ(mixer->group_of("music_volume")->parent(), &mixer->master());
    EXPECT_EQ(mixer->group_of("Music"), nullptr);  // a group's name is not a parameter
    EXPECT_EQ(mixer->find_group("Voices"), nullptr);
}

// Volumes from -144 to 20 dB are accepted, both ends included, so two cases sit half a decibel
// outside. NaN needs its own case because every ordered comparison with it is false: a check of
// the form "below the low end or above the high end" would let it through.
TEST(audio_mixer, a_bad_parameter_or_value_changes_nothing) {
    auto mixer = parse(k_mixer);
    const struct {
        const char* parameter;
        float db;
    } cases[] = {
        {"Effects", -10.0f},  // a group, not a parameter
        {"effects_volume", std::numeric_limits<float>::quiet_NaN()},
        {"effects_volume", std::numeric_limits<float>::infinity()},
        {"effects_volume", -144.5f},
        {"effects_volume", 20.5f},
    };
    // The cases share one mixer, so the volume read after each refusal must still be the -20 dB of
    // the text, whatever the earlier cases tried.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " " + std::to_string(c.db));
        EXPECT_FALSE(mixer->set_float(c.parameter, c.db));
        float db = 0.0f;
        ASSERT_TRUE(mixer->get_float("effects_volume", db));
        EXPECT_FLOAT_EQ(db, -20.0f);
    }
    // The 3.0 is a marker: asking for an unknown parameter must leave the caller's variable as it
    // was, not zero it.
    float untouched = 3.0f;
    EXPECT_FALSE(mixer->get_float("voices_volume", untouched));
    EXPECT_FLOAT_EQ(untouched, 3.0f);
    EXPECT_TRUE(mixer->set_float("effects_volume", 20.0f));  // the top of the range is allowed
}

TEST(audio_mixer, a_group_holds_its_mixer_alive) {
    auto mixer = parse(k_mixer);
    std::shared_ptr<const engine::audio_mixer_group> effects = mixer->find_group("Effects");
    // From here on the group pointer is the only thing holding the mixer. The gain below also
    // needs the master, 0.1 x 0.5 = 0.05, so keeping just the one group alive would not be enough.
    mixer.reset();
    EXPECT_EQ(effects->name(), "Effects");
    EXPECT_NEAR(effects->gain(), 0.05f, 1e-6f);
}

TEST(audio_mixer, text_that_is_not_a_mixer_is_refused_with_its_file_and_line) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"<mixer>\n<group name='Master'>\n</mixer>", "sound/mixer:3: not valid XML"},
        {"<mix/>", "sound/mixer:1: the root element must be <mixer>"},
        {"<mixer>\n</mixer>", "sound/mixer:1: a mixer needs a master group"},
        {"<mixer>\n<group name='A'/>\n<group name='B'/>\n</mixer>",
         "sound/mixer:3: a mixer has one master group"},
        {"<mixer>\n<bus name='A'/>\n</mixer>", "sound/mixer:2: unknown element <bus>"},
        {"<mixer>\n<group volume='1'/>\n</mixer>", "sound/mixer:2: a group has no name"},
        {"<mixer>\n<group name=''/>\n</mixer>", "sound/mixer:2: a group's name is empty"},
        {"<mixer><group name='A'>\n<group name='A'/></group></mixer>",
         "sound/mixer:2: a second group named 'A'"},
        {"<mixer><group name='A' parameter='p'>\n<group name='B' parameter='p'/></group></mixer>",
         "sound/mixer:2: parameter 'p' is exposed twice"},
        {"<mixer><group name='A' parameter=''/></mixer>", "sound/mixer:1: a parameter's name is empty"},
        {"<mixer>\n\n<group name='A' volume='inf'/></mixer>",
         "sound/mixer:3: volume: expected a number from"},
        {"<mixer><group name='A' volume='-200'/></mixer>",
         "sound/mixer:1: volume: expected a number from -144"},
        {"<mixer><group name='A' volume='loud'/></mixer>", "sound/mixer:1: volume: expected a number"},
        {"<mixer><group name='A' gain='1'/></mixer>", "sound/mixer:1: unknown attribute 'gain'"},
        {"<mixer><group name='A'>\n<sends/></group></mixer>", "sound/mixer:2: unknown element <sends>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(engine::audio_mixer::parse(c.text, "sound/mixer", error), nullptr);
        // Searching backwards from position 0 can only match at the very start, so this tests a
        // prefix. The error may go on after the expected text, as it does for volumes out of
        // range.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(audio_mixer, groups_nested_past_the_bound_are_refused) {
    // Each group gets its own name, g0, g1 and so on, because a repeated name would be refused for
    // that reason and hide the depth check. The outermost group counts as the first level.
    auto nested = [](int depth) {
        std::string text = "<mixer>";
        for (int i = 0; i < depth; ++i) text += "<group name='g" + std::to_string(i) + "'>";
        for (int i = 0; i < depth; ++i) text += "</group>";
        return text + "</mixer>";
    };
    std::string error;
    EXPECT_NE(engine::audio_mixer::parse(nested(engine::max_mixer_depth), "m", error), nullptr) << error;
    EXPECT_EQ(engine::audio_mixer::parse(nested(engine::max_mixer_depth + 1), "m", error), nullptr);
    EXPECT_NE(error.find("deeper than"), std::string::npos) << error;
}

TEST(audio_mixer, loads_of_one_asset_share_one_mixer_until_nothing_holds_it) {
    engine::asset_db assets;
    auto source = std::make_shared<engine::testing::memory_source>();
    source->put("sound/mixer", "xml", k_mixer);
    assets.add_source(source);
    std::string error;
    auto first = engine::audio_mixer::load(assets, "sound/mixer", error);
    ASSERT_TRUE(first) << error;
    // This volume marks the mixer. A new parse of the text would give 0 dB, so reading -10 dB
    // later proves that the same object came back.
    first->set_float("music_volume", -10.0f);
    auto second = engine::audio_mixer::load(assets, "sound/mixer", error);
    EXPECT_EQ(second, first);
    EXPECT_EQ(source->reads(), 1);

    // A group held by a source keeps the mixer in the cache too.
    std::shared_ptr<const engine::audio_mixer_group> music = first->find_group("Music");
    // With both mixer pointers dropped, only the group still holds the mixer, so unload_unused has
    // nothing to free and the next load finds it at -10 dB.
    first.reset();
    second.reset();
    EXPECT_EQ(assets.unload_unused(), 0u);
    float db = 0.0f;
    // The loaded pointer is a temporary that dies at the end of this statement, so it does not
    // keep the mixer in use when unloading is tried again.
    engine::audio_mixer::load(assets, "sound/mixer", error)->get_float("music_volume", db);
    EXPECT_FLOAT_EQ(db, -10.0f);

    // Once the last holder lets go, the cache gives up its one entry. The load after that reads
    // the source a second time and starts from the text's 0 dB.
    music.reset();
    EXPECT_EQ(assets.unload_unused(), 1u);
    auto fresh = engine::audio_mixer::load(assets, "sound/mixer", error);
    fresh->get_float("music_volume", db);
    EXPECT_FLOAT_EQ(db, 0.0f);
    EXPECT_EQ(source->reads(), 2);
}

TEST(audio_mixer, a_missing_or_broken_asset_is_not_cached) {
    engine::asset_db assets;
    auto source = std::make_shared<engine::testing::memory_source>();
    source->put("sound/mixer", "xml", "<mixer/>");
    assets.add_source(source);
    std::string error;
    EXPECT_EQ(engine::audio_mixer::load(assets, "sound/none", error), nullptr);
    EXPECT_EQ(error, "sound/none: no such asset");
    EXPECT_EQ(engine::audio_mixer::load(assets, "sound/mixer", error), nullptr);
    EXPECT_EQ(error, "sound/mixer:1: a mixer needs a master group");
    // Replaces the broken text under the same name. If the failed load had been remembered, the
    // next one would fail again without looking at the new text.
    source->put("sound/mixer", "xml", k_mixer);
    EXPECT_NE(engine::audio_mixer::load(assets, "sound/mixer", error), nullptr) << error;
}

}  // namespace
