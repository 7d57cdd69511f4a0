// Effect objects of a unit: the shared library, the copy commands and their placements, shells,
// arrows, particles, legacy clip assets and timed object units.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/seeded_random.h"
#include "engine/anim/legacy_animation.h"
#include "engine/fx/particle_emitter.h"
#include "game/combat/skill.h"
#include "game/units/skills/skill_areas.h"
#include "game/units/skills/skill_cannon.h"
#include "game/units/core/unit_timer.h"
#include "game/units/unit_fixture.h"

namespace {

using unit_test::unit_world;

// These ids are the keys of the two table rows that the fixture adds. The unit's row lists the
// skill, and the timer tests rely on that link.
constexpr std::int32_t caster_id = 200;
constexpr std::int32_t blast_skill = 300;

// Gives each test a unit with effects, a shared effect library and a skill to hand on. Tests send
// commands through `run`, then look at the unit's children, its list of tracked copies or the
// top-level objects, and call `frame` when time has to pass; 60 frames make one second.
class unit_effects : public unit_world {
protected:
    // The order matters: the table rows and the shared library are in place before the unit is
    // created from its row, and one frame runs before the test body starts.
    unit_effects() {
        auto& data = game::game_data::instance();
        game::s_t_unit row;
        row.m_id = caster_id;
        row.m_class_id = 1;
        row.m_model = "prefab/unit/test_caster";
        row.m_type = 3;
        row.m_level = 1;
        row.m_skills = {blast_skill};
        data.m_unit.put(caster_id, row);
        game::s_t_skill blast;
        blast.m_id = blast_skill;
        // The timer test needs this value: half a second after the release, the unit must be dead.
        blast.m_time = 0.5f;
        data.m_skill.put(blast_skill, blast);

        engine::object& library = w.create_object("common_effect");
        auto& shared = library.add_component<game::common_effect>();
        shared.m_xml_asset = "xml/unit/common";
        engine::object& glow = library.create_child("lib_glow");
        // The place is neither the origin nor the unit's own, so a test can tell whether a copy
        // kept the library's position.
        glow.get_transform().set_local_position({5.0f, 0.0f, 0.0f});
        glow.add_component<game::skill_range>();
        shared.m_effect_objects.emplace_back(&glow);
        root->m_common_effect = &shared;

        caster = root->create_unit(caster_id);
        // Being away from the origin separates world from local coordinates: a copy at x 10.5 is
        // half a metre to the side of the unit.
        caster->get_transform().set_position({10.0f, 0.0f, 0.0f});
        frame();
    }

    // Runs one command as a description would give it, for a set playing `with_skill`.
    void run(const std::string& word, std::vector<std::string> values, std::vector<std::string> names = {},
             std::vector<float> numbers = {}) {
        game::s_action a;
        a.m_type = word;
        a.m_values = std::move(values);
        // `m_values` has already been filled, so this copies from the action and not from the
        // parameter that was moved away. Commands given without separate names therefore see the
        // same words in both lists.
        a.m_string = names.empty() ? a.m_values : std::move(names);
        a.m_floats = std::move(numbers);
        // The set carries the skill that the command hands on, and tests later look for this very
        // object in the hit areas.
        set.m_skill = with_skill;
        caster->action_update(a, set);
    }

    // Top-level objects of that name.
    std::vector<engine::object*> loose(const std::string& name) const {
        // Copies attached to a unit are not roots and so are not counted, nor are objects already
        // being destroyed. The result keeps the order of the world's roots, and tests take index 1
        // as the second object made.
        std::vector<engine::object*> out;
        for (const auto& o : w.roots())
            if (o->name() == name && !o->is_destroying()) out.push_back(o.get());
        return out;
    }

    static glm::vec3 world_pos(const engine::object& o) { return o.get_transform().position(); }

    game::unit_ex* caster = nullptr;
    game::s_action_set set;
    // Built by its initializer before the constructor body runs. Tests compare the pointer, so a
    // command must pass on this object and not an equal one.
    std::shared_ptr<game::skill> with_skill = std::make_shared<game::skill>();
};

// Compares each axis with a small tolerance, because positions pass through parent transforms and
// pick up rounding.
void expect_near(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(unit_effects, a_plain_copy_goes_out_at_the_sources_place_with_the_skill_and_lives_its_seconds) {
    run("copy_effect_object", {}, {"slash"}, {0.5f});
    const auto copies = loose("slash");
    ASSERT_EQ(copies.size(), 1u);
    engine::object& copy = *copies[0];
    EXPECT_TRUE(copy.active_self());
    expect_near(world_pos(copy), {10.5f, 1.0f, 1.0f});
    EXPECT_EQ(copy.find("hitbox")->get_component<game::skill_range>()->m_skill, with_skill);
    EXPECT_FALSE(caster->owner().find("hand/slash")->active_self());  // the source stays hidden
    // Copies made by this command are not tracked by the unit, unlike those of
    // `copy_effect_object_ex`.
    EXPECT_TRUE(caster->m_copy_effects.empty());
    const engine::weak<engine::object> handle(&copy);
    // The lifetime is 0.5 seconds, or 30 frames. After 25 frames the copy must still exist, and
    // after 35 it must be gone.
    for (int i = 0; i < 25; ++i) frame();
    EXPECT_TRUE(handle);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(handle);
}

TEST_F(unit_effects, a_named_copy_is_placed_by_its_mode_and_tracked) {
    engine::object& accept = caster->owner().create_child("chest");
    caster->m_accept = &accept;
    engine::object& hand = *caster->owner().find("hand");
    // For a row without a parent, `local` is a world position, because a top-level object has
    // nothing above it.
    struct case_ {
        std::vector<std::string> values;
        engine::object* parent;
        glm::vec3 local;
        glm::vec3 scale;
    };
    // The source sits under the hand with a scale of 2. Modes that place the copy on the unit or
    // on its accept object reset the scale to 1, while the others keep 2. An unknown mode such as
    // `elsewhere` acts like `link_res_parent`, and leaving the mode out gives a detached copy at
    // the source's world position.
    const case_ cases[] = {
        {{"slash", "0", "name_height"}, &caster->owner(), {0.0f, 2.0f, 0.0f}, glm::vec3(1.0f)},
        {{"slash", "0", "root"}, &caster->owner(), glm::vec3(0.0f), glm::vec3(1.0f)},
        {{"slash", "0", "accept"}, &accept, glm::vec3(0.0f), glm::vec3(1.0f)},
        {{"slash", "0", "link_res_parent"}, &hand, {0.0f, 0.0f, 1.0f}, glm::vec3(2.0f)},
        {{"slash", "0", "elsewhere"}, &hand, {0.0f, 0.0f, 1.0f}, glm::vec3(2.0f)},
        {{"slash", "0"}, nullptr, {10.5f, 1.0f, 1.0f}, glm::vec3(2.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values.size() > 2 ? c.values[2] : "detached");
        // The list is emptied for each case, so the new copy is always at index 0.
        caster->m_copy_effects.clear();
        run("copy_effect_object_ex", c.values);
        ASSERT_EQ(caster->m_copy_effects.size(), 1u);
        engine::object& copy = *caster->m_copy_effects[0].get();
        EXPECT_EQ(copy.parent(), c.parent);
        expect_near(copy.get_transform().local_position(), c.local);
        expect_near(copy.get_transform().local_scale(), c.scale);
        EXPECT_TRUE(copy.active_self());
        EXPECT_EQ(copy.find("hitbox")->get_component<game::skill_range>()->m_skill, with_skill);
    }
}

// A lifetime of 0 means no time limit. After 60 frames (one second) both unlimited copies and the
// five-second one are still tracked.
TEST_F(unit_effects, a_tracked_copy_of_lifetime_zero_stays_until_it_is_removed_by_name_or_by_death) {
    run("copy_effect_object_ex", {"slash", "0", "root"});
    run("copy_effect_object_ex", {"glow", "0", "root"});
    run("copy_effect_object_ex", {"glow", "5", "root"});
    for (int i = 0; i < 60; ++i) frame();
    ASSERT_EQ(caster->m_copy_effects.size(), 3u);
    const engine::weak<engine::object> slash = caster->m_copy_effects[0];
    const engine::weak<engine::object> glow = caster->m_copy_effects[1];
    // Removal by name takes both copies of `glow`, whatever their lifetime, and leaves the other
    // effect alone. The list shrinks at once, but the objects themselves are checked only after
    // the next frame.
    run("remove_copy_effect_object", {"glow"});
    ASSERT_EQ(caster->m_copy_effects.size(), 1u);
    EXPECT_EQ(caster->m_copy_effects[0], slash);
    frame();
    EXPECT_FALSE(glow);
    EXPECT_TRUE(caster->owner().find("glow"));  // the source stays
    caster->m_data->set_hp(0.0f);               // death takes the tracked copies along
    EXPECT_TRUE(caster->m_copy_effects.empty());
    frame();
    EXPECT_FALSE(slash);
}

TEST_F(unit_effects, a_named_copy_of_a_missing_effect_is_logged) {
    run("copy_effect_object_ex", {"nothing", "1"});
    EXPECT_TRUE(logged("copy_effect_object_ex缺少：nothing"));
    EXPECT_TRUE(caster->m_copy_effects.empty());
}

// The first request copies the library's object under the unit and adds it to the unit's own list,
// and later requests return that same copy. The library's original stays where it is, so other
// units can still copy it.
TEST_F(unit_effects, a_shared_library_effect_is_copied_once_per_unit_hidden_and_then_reused) {
    const auto before = caster->m_effect_objects.size();
    engine::object* first = caster->get_effect_object("lib_glow");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), &caster->owner());
    EXPECT_FALSE(first->active_self());
    // The unit stands at x 10 while the copy stays at x 5, so attaching it must keep the world
    // position and not the local one.
    expect_near(world_pos(*first), {5.0f, 0.0f, 0.0f});  // where the library keeps it
    EXPECT_EQ(caster->get_effect_object("lib_glow"), first);
    EXPECT_EQ(caster->m_effect_objects.size(), before + 1);
    EXPECT_EQ(w.find("common_effect/lib_glow")->parent(), w.find("common_effect"));

    // Showing an effect also hands the current skill to its hit area, just as copying does.
    run("show_effect_object_ex", {"lib_glow"});
    EXPECT_TRUE(first->active_self());
    EXPECT_EQ(first->get_component<game::skill_range>()->m_skill, with_skill);
    EXPECT_EQ(caster->get_effect_object("no_such_effect"), nullptr);
}

TEST_F(unit_effects, target_copies_sit_on_each_skill_target_by_mode) {
    game::unit_ex& a = *root->create_unit(caster_id);
    game::unit_ex& b = *root->create_unit(caster_id);
    a.get_transform().set_position({0.0f, 0.0f, 3.0f});
    b.get_transform().set_position({0.0f, 0.0f, 6.0f});
    // The empty entry in the middle checks that a missing target is skipped and that the one after
    // it still gets its copy.
    caster->m_skill_targets = {&a, nullptr, &b};
    run("copy_effect_object_tagect", {"slash", "1"});
    for (game::unit_ex* t : {&a, &b}) {
        engine::object* copy = t->owner().child("slash");
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->active_self());
        expect_near(copy->get_transform().local_position(), glm::vec3(0.0f));
        expect_near(copy->get_transform().local_scale(), glm::vec3(1.0f));
    }
    // This mode raises the copy to 0.9 above the target's feet. The copies of the first command
    // are still there, so the newest child is the one to read.
    run("copy_effect_object_tagect", {"slash", "1", "centre"});
    expect_near(a.owner().children().back()->get_transform().local_position(), {0.0f, 0.9f, 0.0f});
    run("copy_effect_object_tagect", {"slash", "1", "position"});
    std::vector<glm::vec3> at;
    // Only the `position` mode leaves its copies at the top level, so the two earlier commands do
    // not add to this count.
    for (engine::object* o : loose("slash")) at.push_back(world_pos(*o));
    ASSERT_EQ(at.size(), 2u);
    expect_near(at[0], {0.0f, 0.0f, 3.0f});
    expect_near(at[1], {0.0f, 0.0f, 6.0f});
    EXPECT_TRUE(caster->m_copy_effects.empty());  // not tracked
}

// With neither a record nor targets, the command enters the unit as its own target, and that entry
// stays in the list afterwards.
TEST_F(unit_effects, a_record_less_unit_without_targets_plays_a_target_copy_on_itself) {
    caster->m_data.reset();
    run("copy_effect_object_tagect", {"slash", "1"});
    ASSERT_EQ(caster->m_skill_targets.size(), 1u);
    EXPECT_NE(caster->owner().child("slash"), nullptr);
}

TEST_F(unit_effects, scattered_copies_take_different_cells_and_stop_when_the_grid_is_used_up) {
    // The generator stays seeded for as long as this object lives, so it needs a name; an unnamed
    // temporary would end at once.
    const engine::testing::seeded_random seeded(4);
    // A half-size of 1 gives offsets -1 and 0 on each axis, so there are 2 x 2 = 4 cells. Ten
    // copies are asked for and four are made.
    run("copy_objext_random_pos", {"glow", "10", "1", "0", "2"});
    std::set<std::pair<float, float>> cells;
    for (engine::object* o : loose("glow")) {
        const glm::vec3 p = world_pos(*o);
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        cells.insert({p.x, p.z});
    }
    EXPECT_EQ(cells, (std::set<std::pair<float, float>>{
                         {9.0f, -1.0f}, {9.0f, 0.0f}, {10.0f, -1.0f}, {10.0f, 0.0f}}));
    for (const char* half : {"0", "-3"}) {  // no grid: nothing, and said so
        run("copy_objext_random_pos", {"glow", "3", half, "0", "2"});
        EXPECT_TRUE(logged(std::string("half-size ") + half + " gives no cells"));
    }
    // The set above would hide two copies in one cell, so the number of objects is checked as
    // well. It also shows that the two commands without a grid added nothing.
    EXPECT_EQ(loose("glow").size(), 4u);
}

TEST_F(unit_effects, a_shell_aims_at_the_first_skill_target_or_five_metres_ahead) {
    // The unit is turned towards positive x, so the point five metres ahead of x 10 is x 15; a
    // shell that ignored the facing would miss it.
    caster->get_transform().set_rotation(glm::quatLookAtLH(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)));
    run("skill_cannon", {}, {"shell"}, {7.0f});
    auto shells = loose("shell");
    ASSERT_EQ(shells.size(), 1u);
    auto* shell = shells[0]->get_component<game::skill_cannon>();
    EXPECT_TRUE(shells[0]->active_self());
    EXPECT_FLOAT_EQ(shell->m_speed, 7.0f);
    EXPECT_EQ(shell->m_skill, with_skill);
    expect_near(shell->m_start_pos, world_pos(*shells[0]));
    expect_near(shell->m_target_pos, {15.0f, 0.0f, 0.0f});

    game::unit_ex& target = *root->create_unit(caster_id);
    target.get_transform().set_position({2.0f, 0.0f, 8.0f});
    caster->m_skill_targets = {&target};
    run("skill_cannon", {}, {"shell"}, {7.0f});
    // The earlier list is a snapshot, so it has to be fetched again to include the second shell.
    shells = loose("shell");
    ASSERT_EQ(shells.size(), 2u);
    expect_near(shells[1]->get_component<game::skill_cannon>()->m_target_pos, {2.0f, 0.0f, 8.0f});
}

// Three cases are tried: a target with a centre, a target without one, and no target. Only the
// middle case gives no arrow.
TEST_F(unit_effects, an_arrow_faces_its_targets_centre_or_else_the_units_facing) {
    game::unit_ex& target = *root->create_unit(caster_id);
    target.get_transform().set_position({10.5f, 0.0f, 11.0f});
    caster->m_skill_targets = {&target};
    run("skill_bow", {}, {"slash"}, {0.0f});
    auto arrows = loose("slash");
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_TRUE(arrows[0]->active_self());
    // The aim point is 0.9 above the target's position, the same height that the `centre` mode of
    // the target copies uses.
    const glm::vec3 aim = glm::normalize(glm::vec3(10.5f, 0.9f, 11.0f) - world_pos(*arrows[0]));
    expect_near(arrows[0]->get_transform().forward(), aim);
    EXPECT_EQ(arrows[0]->find("hitbox")->get_component<game::skill_range>()->m_skill, with_skill);

    game::unit_ex& bodiless = *root->create_unit(100);
    caster->m_skill_targets = {&bodiless};
    run("skill_bow", {}, {"slash"}, {0.0f});
    // The count is still 1, so a target that cannot be aimed at does not fall back to the unit's
    // facing.
    EXPECT_EQ(loose("slash").size(), 1u);

    caster->m_skill_targets.clear();
    run("skill_bow", {}, {"slash"}, {0.0f});
    arrows = loose("slash");
    ASSERT_EQ(arrows.size(), 2u);
    expect_near(arrows[1]->get_transform().forward(), caster->get_transform().forward());
    // An arrow shot without a target does not receive the skill, unlike the one that was aimed.
    EXPECT_EQ(arrows[1]->find("hitbox")->get_component<game::skill_range>()->m_skill, nullptr);
}

TEST_F(unit_effects, particle_rate_scales_the_effects_emission_and_showing_restarts_it) {
    auto* glow = caster->owner().find("glow")->get_component<engine::particle_emitter>();
    run("particle_rate", {"glow", "3"});
    EXPECT_FLOAT_EQ(glow->m_rate_multiplier, 3.0f);
    // A value that is not a number leaves the earlier multiplier of 3 in place.
    run("particle_rate", {"glow", "lots"});
    run("particle_rate", {"slash", "2"});  // no particles there: nothing
    EXPECT_FLOAT_EQ(glow->m_rate_multiplier, 3.0f);

    glow->m_play_on_awake = false;  // never shown yet: showing still starts it
    caster->show_effect_object("glow", true);
    EXPECT_TRUE(glow->is_playing());
    // Showing starts the emitter from zero particles, and the first ones appear with the next
    // frame. Hiding clears them at once, without waiting for a frame.
    EXPECT_FLOAT_EQ(glow->particle_count(), 0.0f);
    frame();
    EXPECT_GT(glow->particle_count(), 0.0f);
    caster->show_effect_object("glow", false);
    EXPECT_FLOAT_EQ(glow->particle_count(), 0.0f);
}

// The clip is stored under the last part of its asset path, so `anim/clip/wave` becomes `wave`.
TEST_F(unit_effects, a_clip_asset_is_added_once_by_its_name_and_a_missing_one_is_logged) {
    auto* clips = caster->owner().find("model")->get_component<engine::legacy_animation>();
    caster->add_anim_clip("anim/clip/wave");
    ASSERT_TRUE(clips->clip("wave"));
    EXPECT_FLOAT_EQ(clips->clip("wave")->length, 1.5f);
    EXPECT_TRUE(clips->clip("wave")->loop);
    // The clip is replaced with one of another length, so a second loading would show: the length
    // would go back from 3.0 to 1.5.
    clips->add_clip("wave", 3.0f, false);
    caster->add_anim_clip("anim/clip/wave");  // already there: kept as it is
    EXPECT_FLOAT_EQ(clips->clip("wave")->length, 3.0f);
    caster->add_anim_clip("anim/clip/none");
    EXPECT_TRUE(logged("anim_clip null :anim/clip/none"));
}

TEST_F(unit_effects,
       timer_start_releases_the_rows_first_skill_once_and_ends_the_unit_after_its_release_time) {
    auto* timer = caster->owner().get_component<game::unit_timer>();
    run("timer_start", {"soon"});  // not a number: nothing starts
    EXPECT_FLOAT_EQ(timer->m_time, 2.0f);
    run("timer_start", {"1"});
    EXPECT_FLOAT_EQ(timer->m_time, 1.0f);
    // With a delay of one second, 55 frames must not be enough and 65 must be.
    for (int i = 0; i < 55; ++i) frame();
    EXPECT_FALSE(timer->m_release);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(timer->m_release);
    ASSERT_NE(timer->m_skill, nullptr);
    EXPECT_EQ(timer->m_skill->m_id, blast_skill);
    EXPECT_EQ(timer->m_skill->m_release.get(), caster);
    const auto released = timer->m_skill;
    timer->release_skill();  // once only
    // A second release would put a new skill object here, so an unchanged pointer shows that the
    // call did nothing.
    EXPECT_EQ(timer->m_skill, released);
    EXPECT_FALSE(caster->is_die());
    // The release comes near frame 60 and the skill's time adds 30 more, so by frame 95 the unit
    // must be dead.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(caster->is_die());

    game::unit_ex& plain = *root->create_unit(100);
    plain.action_update("timer_start,1", 0, "");  // no timer on it: nothing
    EXPECT_FALSE(plain.is_die());
}

// Without an operand the timer uses its own 2 seconds, so the release falls between frame 115 and
// frame 125.
TEST_F(unit_effects, the_timer_keeps_its_own_delay_when_started_without_one) {
    auto* timer = caster->owner().get_component<game::unit_timer>();
    caster->action_update("timer_start", 0, "");
    for (int i = 0; i < 115; ++i) frame();
    EXPECT_FALSE(timer->m_release);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(timer->m_release);
}

}  // namespace

namespace {

// A second start does not push the release back: the first countdown to end releases it.
TEST_F(unit_effects, a_second_timer_start_adds_a_countdown_and_the_first_to_end_releases_once) {
    // The first countdown ends at frame 60 and the second, started at frame 30, at frame 150. The
    // release is seen at frame 65, and the test then runs on to frame 215, well past the second
    // end.
    auto* timer = caster->owner().get_component<game::unit_timer>();
    caster->action_update("timer_start,1", 0, "");
    for (int i = 0; i < 30; ++i) frame();  // half a second
    caster->action_update("timer_start,2", 0, "");
    for (int i = 0; i < 35; ++i) frame();  // past the first countdown's end
    ASSERT_TRUE(timer->m_release);
    // The number of charges is noted after the first release, because another release by the
    // second countdown could change it.
    const std::int32_t charges = timer->m_skill->m_count();
    for (int i = 0; i < 150; ++i) frame();  // past the second's
    EXPECT_EQ(timer->m_skill->m_count(), charges) << "released once";
}

}  // namespace
