// The sample content's hero and monsters: created from their rows, templates and descriptions,
// then played frame by frame.
#include <gtest/gtest.h>

#include "engine/core/seeded_random.h"
#include "game/core/game_world.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/units/core/common_effect.h"
#include "game/units/core/unit_ex.h"
#include "game/world/camera_control.h"
#include "game/world/camera_root.h"

namespace {

// Creates the sample units by row id, advances the game frame by frame, and compares action names,
// animator states, activation and effect objects with what the content describes. The fixture
// starts the game before each test and drops the log entries of that start, so later log checks
// concern the test's own work. One test walks the descriptions as data, checking that the names
// they use resolve; the others play spawn, attack, death and the bomb's timing.
constexpr std::int32_t slime = 100101101, skeleton = 100101102, archer = 100101103, bat = 100102101,
                       knight = 100103201, lich = 100104301, bomb = 700200030;

class sample_units : public ::testing::Test {
protected:
    void SetUp() override {
        root = &g.start();
        ASSERT_TRUE(root->m_common_effect);
        // Start-up may log on its own account; without this the checks that the log is empty would
        // count those entries.
        log.clear();
    }
    void frame() { g.frames(1); }
    void seconds(float s) {
        // The cast drops a part frame: 0.25 s gives 15 frames, and anything under 1/60 s gives
        // none.
        for (int i = 0; i < static_cast<int>(s * 60); ++i) frame();
    }
    static std::string state_of(const game::unit_ex& u) {
        const engine::animator* a = u.m_animator.get();
        return a ? a->current_state_name() : "";
    }
    bool logged_problems() const {
        // Counts warnings and everything more severe, except entries whose text mentions
        // "start-up".
        for (const auto& e : log.entries())
            if (e.lvl >= engine::log::level::warning && e.text.find("start-up") == std::string::npos)
                return true;
        return false;
    }

    // The effect object an effect command names, if it is one.
    static const std::string* effect_named(const game::s_action& a) {
        // These commands carry the name in the action's own string, while the group below carries
        // it as the first value. The returned pointer refers into the action, so it is valid no
        // longer than the action is. Other commands give null.
        for (const char* w :
             {"show_effect_object", "hide_effect_object", "copy_effect_object", "skill_cannon", "skill_bow"})
            if (a.m_type == w) return &a.m_string.front();
        for (const char* w : {"show_effect_object_ex", "hide_effect_object_ex", "copy_effect_object_ex",
                              "copy_effect_object_tagect", "copy_objext_random_pos", "particle_rate"})
            if (a.m_type == w && !a.m_values.empty()) return &a.m_values.front();
        return nullptr;
    }

    // Declared before the game so that capturing begins before the world is built and ends after
    // it is destroyed.
    engine::log::capture log;
    game::testing::game_world g;
    game::sys* root = nullptr;
};

TEST_F(sample_units, the_hero_and_every_sample_monster_are_created_from_the_content) {
    for (std::int32_t id : {game::Constants::PlayerUnitId, slime, skeleton, archer, bat, knight, lich}) {
        SCOPED_TRACE(id);
        game::unit_ex* u = root->create_unit(id);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->owner().layer(), 13);
        EXPECT_EQ(u->owner().parent(), g.w.find("sys/unit_root"));
        EXPECT_TRUE(u->m_unit_controller);
        EXPECT_TRUE(u->m_animator);
        EXPECT_TRUE(u->has_atcion("idle"));
        EXPECT_TRUE(u->has_atcion("die"));
        EXPECT_GT(u->m_data->get_hp(), 0.0f);
        EXPECT_FALSE(u->m_effect_objects.empty());
    }
    // Seven ids were created and none destroyed, so the list must hold exactly seven.
    EXPECT_EQ(root->m_units.size(), 7u);
    // Stricter than logged_problems: an entry of whatever level fails the test, and its text is
    // shown.
    for (const auto& e : log.entries()) ADD_FAILURE() << e.text;
}

TEST_F(sample_units, every_action_the_descriptions_name_exists_for_their_unit) {
    for (std::int32_t id :
         {game::Constants::PlayerUnitId, slime, skeleton, archer, bat, knight, lich, bomb}) {
        game::unit_ex& u = *root->create_unit(id);
        SCOPED_TRACE(u.owner().name());
        const auto& skills = u.m_data->m_t_unit->m_skills;
        for (const auto& c : u.m_skill_controllers) {
            // The cast turns a negative index into a huge one, so this single comparison guards
            // both ends before the list is read below.
            EXPECT_TRUE(u.has_atcion(c.m_action)) << c.m_action;
            // The choice indexes the row's skill list, and plays that skill's own action.
            ASSERT_LT(static_cast<std::size_t>(c.m_skill_index), skills.size()) << c.m_name;
            // The row looked up has an id one above the number in the unit's list.
            const game::s_t_skill* row = game::game_data::instance().get_t_skill(skills[c.m_skill_index] + 1);
            ASSERT_NE(row, nullptr) << c.m_name;
            EXPECT_EQ(row->m_action, c.m_action) << c.m_name;
        }
        for (const auto& set : u.m_actions)
            for (const auto& a : set->m_actions)
                if (a.m_type == "action" || a.m_type == "target_action") {
                    // An action that starts another must name one this same unit has, or the chain
                    // would break while playing.
                    EXPECT_TRUE(u.has_atcion(a.m_string.front()))
                        << set->m_name << " -> " << a.m_string.front();
                } else if (const std::string* effect = effect_named(a)) {
                    // Its own effect objects or the shared library's.
                    EXPECT_NE(u.get_effect_object(*effect), nullptr) << set->m_name << " -> " << *effect;
                }
    }
}

TEST_F(sample_units, monsters_play_their_spawn_then_idle_and_an_attack_frame_by_frame) {
    game::unit_ex& u = *root->create_unit(skeleton);
    frame();  // start: the spawn action
    EXPECT_EQ(u.m_action_name, "spawn");
    EXPECT_FALSE(u.m_activate);
    // The action's name is set in the first frame, but the animator is seen in the spawn state a
    // frame later.
    frame();
    EXPECT_EQ(state_of(u), "spawn");
    seconds(1.0f);
    EXPECT_TRUE(u.m_activate);
    EXPECT_EQ(u.m_action_name, "idle");
    EXPECT_EQ(state_of(u), "idle");

    u.action_update("set_random_int,hit_side,1,1", 0, "");  // an empty range gives its lower end
    EXPECT_EQ(u.m_animator->get_int("hit_side"), 1);
    u.action_update("set_animator_bool,die,0", 0, "");
    EXPECT_FALSE(u.m_animator->get_bool("die"));

    u.action("attack");
    engine::object* slash = u.owner().find("model/effects/slash_hit");
    ASSERT_NE(slash, nullptr);
    // This single frame counts towards the times below: the checks fall after 1, 22, 37 and 61
    // frames, about 0.02, 0.37, 0.62 and 1.02 s. The last therefore lies just past the return to
    // idle at 1.0 s.
    frame();
    EXPECT_EQ(state_of(u), "attack");
    EXPECT_TRUE(u.m_angle_lock);
    EXPECT_FALSE(slash->active_self());
    seconds(0.35f);
    EXPECT_TRUE(slash->active_self());
    seconds(0.25f);
    EXPECT_FALSE(slash->active_self());
    seconds(0.4f);  // "idle" at 1.0 s: 0.7 after the 0.3 s wait
    EXPECT_EQ(u.m_action_name, "idle");
    EXPECT_FALSE(logged_problems());
}

TEST_F(sample_units, a_killed_monster_plays_its_death_and_removes_itself) {
    game::unit_ex* u = root->create_unit(skeleton);
    // The raw pointer dangles once the unit removes itself; the weak handle can still be asked
    // whether it lives. After the last wait below, u must not be touched.
    const engine::weak<game::unit_ex> handle(u);
    seconds(1.0f);
    u->m_data->cost_hp(10000.0f);
    frame();
    EXPECT_EQ(state_of(*u), "die");
    EXPECT_FALSE(u->m_activate);
    seconds(2.1f);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(root->m_units.empty());
}

TEST_F(sample_units, the_hero_plays_its_weighted_attacks_and_a_shared_weak_action) {
    game::unit_ex& hero = *root->create_unit(game::Constants::PlayerUnitId);
    frame();
    // A fixed seed makes the weighted choice repeatable, so the counts below can't vary between
    // runs.
    const engine::testing::seeded_random seeded(11);
    int first = 0, second = 0;
    for (int i = 0; i < 40; ++i) {
        hero.action("attack");
        frame();
        const std::string s = state_of(hero);
        // The comparison adds 1 or 0. A sum of 40 proves that every round entered one of the two
        // attack states, and the unequal counts reflect their weights.
        first += s == "attack";
        second += s == "attack_2";
        seconds(0.5f);
    }
    EXPECT_EQ(first + second, 40);
    EXPECT_GT(first, second);
    EXPECT_GT(second, 0);

    const std::string last_trigger = hero.m_anim_name;
    hero.action_update("anim,ready", 0, "");  // "ready" leaves the animator alone
    EXPECT_EQ(hero.m_anim_name, last_trigger);
    hero.action_update("anim_now,win", 0, "");
    frame();
    EXPECT_EQ(state_of(hero), "win");

    // Emptied first so that the check after the weak action shows the value being refilled to its
    // maximum.
    hero.m_data->m_stable = 0.0f;
    hero.action("start_weak");  // only the shared description has it
    EXPECT_TRUE(hero.m_action_set->m_ex);
    seconds(2.1f);
    EXPECT_FLOAT_EQ(hero.m_data->get_stable(), hero.m_stable_max);
    EXPECT_EQ(hero.m_action_name, "idle");
}

TEST_F(sample_units, the_bomb_arms_itself_goes_off_after_its_delay_and_removes_itself) {
    game::unit_ex* u = root->create_unit(bomb);
    ASSERT_NE(u, nullptr);
    const engine::weak<game::unit_ex> handle(u);
    frame();
    EXPECT_TRUE(u->owner().find("model/effects/fuse_spark")->active_self());
    // With the frame above this makes 193 frames, about 3.22 s: the skill has been released but
    // its 0.5 s are not over. The next 30 frames reach about 3.72 s, past the end at 3.5 s.
    seconds(3.2f);  // released at 3 s; the blast skill's release lasts 0.5 s
    ASSERT_TRUE(handle);
    EXPECT_FALSE(u->is_die());
    seconds(0.5f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(logged_problems());
}

TEST_F(sample_units, the_heros_creation_switches_on_the_scenes_camera_rig) {
    game::camera_root* rig = root->m_player_cam.get();
    ASSERT_NE(rig, nullptr);
    EXPECT_FALSE(rig->owner().active_self());
    game::unit_ex* hero = root->create_unit(game::Constants::PlayerUnitId);
    // No frame runs in between, so creating the hero must itself switch the rig on and bind it to
    // the unit.
    EXPECT_TRUE(rig->owner().active_self());
    EXPECT_TRUE(rig->m_cam->active_self());
    EXPECT_EQ(rig->m_unit.get(), hero);
    ASSERT_NE(rig->owner().child("0"), nullptr);
    EXPECT_TRUE(rig->m_control);
}

}  // namespace
