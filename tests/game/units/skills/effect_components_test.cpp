// The small components of effect templates, on the sample effect prefabs.
#include "game/units/skills/effect_components.h"

#include <gtest/gtest.h>

#include "game/core/game_world.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/units/core/common_effect.h"

namespace {

// Drives the effect components in a running game world, taking them from spawned sample prefabs or
// adding them by hand to bare objects. A test sets the component's public fields, steps whole
// frames and then looks at what the scene holds: positions, active flags, or whether an object
// still exists. Sixty frames make one second, so the frame counts below are times. The constructor
// starts the game before a test body runs, which spawning and the library lookup rely on.
class effect_components : public ::testing::Test {
protected:
    effect_components() { g.start(); }
    // Throws when the prefab can't be built, so that callers get a plain reference and the test
    // fails with the loader's own message.
    engine::object& spawn(const char* prefab) {
        const engine::prefab_result made = engine::instantiate_prefab(g.w, g.assets, prefab);
        if (!made.ok()) throw std::runtime_error(made.error);
        return *made.root();
    }
    // Looks at root objects only and goes by their name. Callers compare two counts, so sounds
    // left from an earlier step don't matter.
    std::size_t point_sounds() const {
        std::size_t n = 0;
        for (const auto& r : g.w.roots()) n += r->name() == "one shot audio" ? 1 : 0;
        return n;
    }

    engine::log::capture log;
    game::testing::game_world g;
};

TEST_F(effect_components, a_cast_flies_to_its_target_and_goes_there) {
    engine::object& bolt = spawn("prefab/effect/fire_bolt");
    engine::object& target = g.w.create_object("target");
    target.get_transform().set_position({10.0f, 0.0f, 0.0f});
    bolt.get_component<game::effect_cast>()->m_target_pos = &target;
    g.frames(6);  // 30 units a second: half a unit a frame
    EXPECT_NEAR(bolt.get_transform().position().x, 3.0f, 0.01f);
    // The bolt is destroyed during the next frames, so the plain reference must not be used after
    // them. With the first 6 frames, 14 more make 20 steps of 0.5, exactly the 10 units to the
    // target.
    const engine::weak<engine::object> flying(&bolt);
    g.frames(14);
    EXPECT_FALSE(flying);
}

TEST_F(effect_components, a_cast_closer_than_one_step_or_without_a_target_goes_at_once_unmoved) {
    engine::object& bolt = spawn("prefab/effect/fire_bolt");
    engine::object& target = g.w.create_object("target");
    // 0.2 is less than the 0.5 covered in one frame, so the first step already ends the flight.
    target.get_transform().set_position({0.2f, 0.0f, 0.0f});
    bolt.get_component<game::effect_cast>()->m_target_pos = &target;
    g.frames(1);
    EXPECT_EQ(g.w.find("fire_bolt"), nullptr);
    engine::object& lost = spawn("prefab/effect/fire_bolt");
    g.frames(1);
    EXPECT_EQ(g.w.find("fire_bolt"), nullptr);
    (void)lost;
}

TEST_F(effect_components, a_template_lives_for_its_destroy_time) {
    spawn("prefab/effect/ground_burst");
    // 115 frames are about 1.92 s and 125 are about 2.08 s, so the template's destroy time must
    // fall between the two.
    g.frames(115);
    EXPECT_NE(g.w.find("ground_burst"), nullptr);
    g.frames(10);
    EXPECT_EQ(g.w.find("ground_burst"), nullptr);
}

TEST_F(effect_components, show_hide_shows_late_hides_later_and_restarts_when_enabled_again) {
    engine::object& burst = g.w.create_object("burst effect");
    // The object is inactive while the component is added and filled in, so its first enabling,
    // further down, already sees both times and the object list.
    burst.set_active(false);
    engine::object& part = g.w.create_object("burst");
    part.set_parent(&burst);
    auto& timing = burst.add_component<game::effect_show_hide>();
    timing.m_show_time = 0.3f;
    timing.m_hide_time = 1.2f;
    timing.m_objects = {&part};
    burst.set_active(true);
    g.frames(1);
    EXPECT_FALSE(part.active_self());
    g.frames(18);  // 0.3 s
    EXPECT_TRUE(part.active_self());
    g.frames(30);
    burst.set_active(false);
    burst.set_active(true);  // both times start again
    // No frame has run since the restart, so the hiding is done by the enabling itself.
    EXPECT_FALSE(part.active_self());
    g.frames(19);
    EXPECT_TRUE(part.active_self());
    // 69 frames (1.15 s) after the restart, still short of 1.2 s, but 118 frames after the first
    // enabling. The 4 frames that follow make 73, about 1.22 s, and the part hides.
    g.frames(50);
    EXPECT_TRUE(part.active_self());  // the first hide time has passed, the restarted one not yet
    g.frames(4);
    EXPECT_FALSE(part.active_self());
}

TEST_F(effect_components, a_random_sound_plays_by_its_probability) {
    engine::object& o = g.w.create_object("sound effect");
    o.set_active(false);
    auto& sound = o.add_component<game::effect_random_sound>();
    sound.m_sounds = {"sound/ui/get_rune", "sound/ui/get_skill"};
    // A fixed seed makes the run repeatable. The expected counts don't depend on it: probability 0
    // gives 0 sounds out of 20 and probability 1 gives 20.
    engine::random::seed(3);
    for (const auto& [pro, expected] : {std::pair{0.0f, 0u}, std::pair{1.0f, 20u}}) {
        sound.m_pro = pro;
        const std::size_t before = point_sounds();
        for (int i = 0; i < 20; ++i) {
            // Each enabling is one draw. No frame passes inside the loop, so sounds already
            // started are still there to be counted.
            o.set_active(true);
            o.set_active(false);
        }
        EXPECT_EQ(point_sounds() - before, expected) << pro;
    }
}

TEST_F(effect_components, a_link_spans_its_source_and_target) {
    engine::object& link = spawn("prefab/effect/lightning_link");
    engine::object& src = g.w.create_object("src");
    engine::object& target = g.w.create_object("target");
    src.get_transform().set_position({1.0f, 0.0f, 1.0f});
    target.get_transform().set_position({1.0f, 0.0f, 5.0f});
    auto* l = link.get_component<game::effect_link>();
    l->m_src = &src;
    l->m_target = &target;
    // The length is what the link spans at scale 1. The ends are 4 apart, so z is scaled by 4 / 2
    // = 2 while x stays at 1.
    l->m_length = 2.0f;
    g.frames(1);
    EXPECT_EQ(link.get_transform().position(), glm::vec3(1.0f, 0.0f, 1.0f));
    EXPECT_NEAR(link.get_transform().local_scale().z, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(link.get_transform().local_scale().x, 1.0f);
}

TEST_F(effect_components, the_shared_library_gives_its_templates_by_name_and_nothing_for_others) {
    const game::common_effect* library = game::sys::instance()->m_common_effect.get();
    ASSERT_NE(library, nullptr);
    const engine::object* spark = library->get_effect_object("hit_spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->name(), "hit_spark");
    EXPECT_EQ(library->get_effect_object("no_such_effect"), nullptr);
    EXPECT_EQ(library->m_xml_root().name(), std::string("unit"));
}

}  // namespace
