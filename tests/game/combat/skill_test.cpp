/*
 * Runs skills in a small simulated world and checks how they spend charges, cool down, time their
 * action, change hit points and mana, summon units and move their releaser. The fixture writes
 * rows for its own skill ids into the shared game data, then creates a hero that serves as the
 * releaser. A test builds a skill from such a row, starts it or calls one effect, and moves the
 * world clock on in frames. Cool-down ends are world times, so they are compared with that clock.
 * Attribute bonuses reach a skill through the books its releaser has learned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "../units/unit_fixture.h"
#include "engine/physics/collider.h"
#include "game/combat/buffer.h"
#include "game/combat/skill.h"
#include "game/combat/skill_book.h"
#include "game/combat/skill_manager.h"
#include "game/units/ai/unit_ai.h"
#include "game/profile/item.h"
#include "game/units/core/gune.h"

namespace {

using game::e_unit_attribute;

// Rows are stored under id plus level, and the steps of 100 between these ids leave room for the
// levels: level 1 of this skill sits under 91000001.
constexpr std::int32_t strike = 91000000;  // an attack-slot skill with two charges
constexpr std::int32_t burst = 91000100;   // an active skill with a sub-skill and a connected one
constexpr std::int32_t spark = 91000200;
constexpr std::int32_t echo = 91000300;
constexpr std::int32_t tenth = 91000400;   // value 0: 0.1
constexpr std::int32_t half = 91000500;    // value 0: 0.5
constexpr std::int32_t raise = 91000600;   // summons units 100 and 101
constexpr std::int32_t flash = 91000700;   // a flash of 2 or 3 m
constexpr std::int32_t still = 91000800;   // a flash over an empty range

// Holds one releaser and the rows the tests share. The game data is a singleton, so a test that
// edits a row edits what every later lookup of that row sees.
class skills : public unit_test::unit_world {
protected:
    // Fills in the rows before any skill is made, because a skill finds its settings by looking up
    // its row.
    skills() {
        auto& data = game::game_data::instance();
        // Slot 0 marks an attack, which attack speed scales; the rows with slot 1 are active
        // skills, which it leaves alone. The two levels differ in charges and cool-down: two
        // charges at 10 s each, then one charge at 4 s.
        add_skill(data, strike, 0, 0, 2, 10.0f, 1.0f, "idle");
        add_skill(data, strike, 1, 0, 1, 4.0f, 1.0f, "idle");
        add_skill(data, burst, 0, 1, 0, 10.0f, 2.0f, "run");
        // The sub-skill and the connected skill are named by id alone. The skill builds both at
        // level 0, so spark and echo need only a level 0 row.
        data.m_skill.find(burst)->m_skills = {spark};
        data.m_skill.find(burst)->m_connect = echo;
        add_skill(data, spark, 0, 1, 0, 0.0f, 0.0f, "");
        add_skill(data, echo, 0, 1, 0, 0.0f, 0.0f, "");
        add_skill(data, tenth, 0, 1, 0, 0.0f, 0.0f, "");
        data.m_skill.find(tenth)->m_values = {"0.1"};
        add_skill(data, half, 0, 1, 0, 0.0f, 0.0f, "");
        data.m_skill.find(half)->m_values = {"0.5"};
        add_skill(data, raise, 0, 1, 0, 0.0f, 0.0f, "");
        data.m_skill.find(raise)->m_values = {"100", "101"};
        add_skill(data, flash, 0, 1, 0, 0.0f, 0.0f, "");
        // Values are kept as text. For a flash they are a lower bound and an excluded upper bound
        // in whole metres, so 2 and 4 allow 2 or 3.
        data.m_skill.find(flash)->m_values = {"2", "4"};
        add_skill(data, still, 0, 1, 0, 0.0f, 0.0f, "");
        // Equal bounds leave no distance to choose from, so the skill must not move its releaser.
        data.m_skill.find(still)->m_values = {"3", "3"};
        hero = &make_unit("hero", 100, "test_monster");
        // The cell bounds of -2 to 1 in the summon tests follow from this position, so moving the
        // hero means changing them too.
        hero->owner().get_transform().set_position({0.5f, 0.0f, 0.5f});
    }

    // Writes only the columns that the tests have in common. Values, links and the icon keep their
    // defaults until a test or the constructor sets them on the stored row.
    static void add_skill(game::game_data& data, std::int32_t id, std::int32_t level, std::int32_t slot,
                          std::int32_t count, float cool, float time, std::string action) {
        game::s_t_skill row;
        row.m_id = id;
        row.m_level = level;
        row.m_slot = slot;
        row.m_count = count;
        row.m_cool_time = cool;
        row.m_time = time;
        row.m_action = std::move(action);
        data.m_skill.put(id + level, row);
    }

    // Sets the hero as releaser, since release_start does nothing without one. The orphan test
    // calls the factory directly to get a skill that has none.
    std::shared_ptr<game::skill> make_skill(std::int32_t id, std::int32_t level = 0) {
        auto s = game::skill_manager::create_skill(id, level);
        s->m_release = hero;
        return s;
    }

    // A learned book that adds `value` to one attribute of the hero.
    void give(e_unit_attribute att, float value) { unit_test::learn(*hero, books, att, value); }

    float now() const { return static_cast<float>(w.time().time); }
    // Advances in frames of about a quarter second until the clock reaches t. The extra 0.0001 s
    // carries the last frame past t, so rounding cannot leave a row of tiny frames. From 0 to 1 it
    // runs three frames of 0.2501 s, then one of 0.2498 s, and ends near 1.0001.
    void run_until(float t) {
        while (now() < t) frame(std::min(0.25f, t - now()) + 1e-4f);
    }

    game::unit_ex* hero = nullptr;
    // Adding at the end of a deque leaves references to its elements valid, so a book that points
    // at its row here survives later calls of give. A vector could move the rows when it grows.
    std::deque<game::s_t_skill_book> books;
};

TEST_F(skills, two_charges_come_back_one_cool_down_after_another) {
    auto s = make_skill(strike);
    const float start = now();
    s->release_start(nullptr);
    EXPECT_FALSE(s->is_cool());  // one charge left
    run_until(start + 1.0f);
    s->release_start(nullptr);
    // The count is of charges used, not of charges left. With two charges the skill is cool only
    // while the count is 2.
    EXPECT_EQ(s->m_count(), 2);
    struct step {
        // Seconds since the first use, not since the step before.
        float at;
        bool cool;
        int count;
    };
    // The second use does not restart the first cool-down: it ends at 10, the next at 20.
    for (const step c : {step{5.0f, true, 2}, step{9.9f, true, 2}, step{10.05f, false, 1}, step{19.9f, false, 1},
                         step{20.05f, false, 0}}) {
        run_until(start + c.at);
        SCOPED_TRACE(c.at);
        EXPECT_EQ(s->is_cool(), c.cool);
        EXPECT_EQ(s->m_count(), c.count);
    }
}

// The same skill at level 1 has one charge, so a single use is enough to make it cool.
TEST_F(skills, a_single_charge_keeps_the_skill_cool_for_the_whole_cool_down) {
    auto s = make_skill(strike, 1);
    const float start = now();
    s->release_start(nullptr);
    EXPECT_TRUE(s->is_cool());
    EXPECT_NEAR(s->get_cool(), 4.0f, 1e-3f);
    EXPECT_NEAR(s->get_cool_rate(), 1.0f, 1e-3f);
    run_until(start + 3.0f);
    EXPECT_TRUE(s->is_cool());
    // The rate is the time left over the full length: after 3 of 4 s, 1 / 4 = 0.25. It falls from
    // 1 to 0 as the cool-down runs.
    EXPECT_NEAR(s->get_cool_rate(), 0.25f, 0.01f);
    run_until(start + 4.05f);
    EXPECT_FALSE(s->is_cool());
    EXPECT_EQ(s->m_count(), 0);
}

TEST_F(skills, skill_cool_pe_shortens_the_cool_down_and_is_kept_in_the_record) {
    give(e_unit_attribute::e_skill_cool_pe, 0.3f);
    auto s = make_skill(burst);
    const float start = now();
    s->release_start(nullptr);
    // The bonus is a fraction taken off the row's cool-down: 10 * (1 - 0.3) = 7 s.
    EXPECT_NEAR(s->m_cool_duration, 7.0f, 1e-4f);
    EXPECT_NEAR(s->get_cool(), 7.0f, 1e-3f);
    // The unit's data keeps two numbers under the skill id: the world time at which the cool-down
    // ends and its full length. The length is needed as well, because the rate cannot be worked
    // out from the end alone.
    const auto& record = hero->m_data->m_skill_cool_time.at(burst);
    ASSERT_EQ(record.size(), 2u);
    EXPECT_FLOAT_EQ(record[0], s->m_cool_time);
    EXPECT_FLOAT_EQ(record[1], 7.0f);
    run_until(start + 6.9f);
    EXPECT_TRUE(s->is_cool());
    run_until(start + 7.05f);
    EXPECT_FALSE(s->is_cool());
}

TEST_F(skills, a_longer_running_cool_down_stays) {
    auto s = make_skill(burst);
    s->cool_time(10.0f);
    const float end = s->m_cool_time;
    // This one would end 7 s before the running cool-down, so it must change neither the end nor
    // the length. Changing the length alone would spoil the rate.
    s->cool_time(3.0f);
    EXPECT_FLOAT_EQ(s->m_cool_time, end);
    EXPECT_FLOAT_EQ(s->m_cool_duration, 10.0f);
    // A reset gives back the used charges as well as ending the wait.
    s->reset_cool();
    EXPECT_EQ(s->m_count(), 0);
    EXPECT_FALSE(s->is_cool());
}

TEST_F(skills, a_zero_length_cool_down_gives_a_zero_rate) {
    auto s = make_skill(spark);
    s->m_cool_time = now() + 5.0f;  // a cool-down restored without its length
    // Five seconds are left but the length is 0, so a plain division would give infinity. The rate
    // has to be 0 in that case.
    EXPECT_FLOAT_EQ(s->get_cool_rate(), 0.0f);
    EXPECT_FALSE(std::isnan(s->get_cool_rate()));
}

TEST_F(skills, attack_speed_scales_an_attack_but_never_below_a_tenth) {
    struct speed_case {
        float attack_speed;
        float speed;
    };
    for (const speed_case c : {speed_case{0.0f, 1.0f}, speed_case{0.5f, 1.5f}, speed_case{-0.95f, 0.1f}}) {
        SCOPED_TRACE(c.attack_speed);
        // Books add up, so the book of the case before has to go first; otherwise the second and
        // third cases would test a sum.
        hero->m_data->m_skill_books.clear();
        give(e_unit_attribute::e_attack_speed, c.attack_speed);
        auto s = make_skill(strike);
        s->release_start(nullptr);
        ASSERT_NE(hero->m_action_set, nullptr);
        EXPECT_EQ(hero->m_action_name, "idle");
        EXPECT_EQ(hero->m_action_set->m_skill, s);
        EXPECT_NEAR(hero->m_action_set->m_speed, c.speed, 1e-5f);
        // The release time is a point on the world clock. The row's 1 s is divided by the speed,
        // so the action lasts about 0.67 s at 1.5 and 10 s at 0.1.
        EXPECT_NEAR(s->m_release_time - now(), 1.0f / c.speed, 1e-3f);
        EXPECT_TRUE(s->is_release());
    }
}

// While the window is open the rune's value multiplies the speed that the attribute has already
// given: 1.5 * 2 = 3. A window that ends exactly now counts as closed.
TEST_F(skills, the_shadow_rune_scales_attacks_only_while_its_window_is_open) {
    game::s_t_gune row;
    row.m_id = 11;
    row.m_type = 11;
    row.m_values = {"2"};
    auto shadow = std::make_shared<game::gune>();
    // The rune holds a plain pointer to the local row, so the row must stay alive while skills are
    // released below.
    shadow->m_t_gune = &row;
    shadow->m_unit_data = hero->m_data.get();
    hero->m_data->m_gunes.push_back(shadow);
    give(e_unit_attribute::e_attack_speed, 0.5f);
    struct window_case {
        float opens_for;  // seconds from now; not positive: closed
        float speed;
    };
    for (const window_case c : {window_case{5.0f, 3.0f}, window_case{0.0f, 1.5f}, window_case{-1.0f, 1.5f}}) {
        SCOPED_TRACE(c.opens_for);
        shadow->m_you_ying_time = now() + c.opens_for;
        // A new skill for each case starts with no used charges, so the releases before it cannot
        // hold it back.
        auto s = make_skill(strike);
        s->release_start(nullptr);
        EXPECT_NEAR(hero->m_action_set->m_speed, c.speed, 1e-5f);
    }
    EXPECT_TRUE(log.contains("幽影5"));
}

// Uses the same bonus that pushes an attack down to the floor of 0.1. An active skill still plays
// at speed 1 and takes the row's full 2 s.
TEST_F(skills, attack_speed_does_not_touch_an_active_skill) {
    give(e_unit_attribute::e_attack_speed, -0.95f);
    auto s = make_skill(burst);
    s->release_start(nullptr);
    EXPECT_EQ(hero->m_action_name, "run");
    EXPECT_FLOAT_EQ(hero->m_action_set->m_speed, 1.0f);
    EXPECT_NEAR(s->m_release_time - now(), 2.0f, 1e-4f);
}

// Passing a unit to release_start makes it play the same action as the releaser. Its action set
// and its AI both refer to the very skill that was started, not to a copy.
TEST_F(skills, the_child_repeats_the_action_as_its_current_skill) {
    game::unit_ex& drone = make_unit("drone", 100, "test_monster");
    auto& ai = drone.owner().add_component<game::unit_ai>();
    drone.m_ai = &ai;
    auto s = make_skill(burst);
    s->release_start(&drone);
    EXPECT_EQ(drone.m_action_name, "run");
    EXPECT_EQ(drone.m_action_set->m_skill, s);
    EXPECT_EQ(ai.m_skill, s);
}

TEST_F(skills, sub_skills_and_the_connected_skill_are_rebuilt_at_level_zero_when_the_level_changes) {
    auto s = make_skill(burst);
    // Looking up the row also builds the sub-skills and the connected skill, so it comes before
    // the checks that read them.
    const game::s_t_skill* row = s->m_t_skill();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(s->m_skills.size(), 1u);
    EXPECT_EQ(s->m_skills[0]->m_id, spark);
    EXPECT_EQ(s->m_skills[0]->get_level(), 0);
    EXPECT_EQ(s->m_skills[0]->m_release.get(), hero);
    ASSERT_NE(s->m_connect_skill, nullptr);
    EXPECT_EQ(s->m_connect_skill->m_id, echo);
    const auto first = s->m_skills[0];
    EXPECT_EQ(s->m_t_skill(), row);  // same level: cached, nothing rebuilt
    EXPECT_EQ(s->m_skills[0], first);

    s->set_level(1);  // no row for level 1: logged once, no sub-skills
    EXPECT_EQ(s->m_t_skill(), nullptr);
    // Asks again on purpose: the missing row must be remembered, so that a lookup in every frame
    // does not fill the log.
    EXPECT_EQ(s->m_t_skill(), nullptr);
    EXPECT_TRUE(s->m_skills.empty());
    EXPECT_EQ(s->m_connect_skill, nullptr);
    EXPECT_TRUE(logged("skill 91000101 has no skill row"));
    std::size_t lines = 0;
    // Each comparison adds 1 or 0, which counts the log lines that name the key 91000101, that is
    // id 91000100 plus level 1.
    for (const auto& e : log.entries()) lines += e.text.find("91000101") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

// Covers both early exits: a skill with a releaser but no row, and one with a row but no releaser.
// Neither may use up a charge.
TEST_F(skills, a_skill_without_its_row_or_releaser_does_nothing_on_release_start) {
    auto lost = make_skill(40404040);
    lost->release_start(nullptr);
    EXPECT_EQ(lost->m_count(), 0);
    EXPECT_FLOAT_EQ(lost->m_release_time, 0.0f);
    EXPECT_TRUE(logged("skill 40404040 has no skill row"));

    auto orphan = game::skill_manager::create_skill(strike, 0);
    orphan->release_start(nullptr);
    EXPECT_EQ(orphan->m_count(), 0);
}

TEST_F(skills, starting_a_use_ends_the_releasers_invisibility_and_nothing_else) {
    auto& data = game::game_data::instance();
    // Stores a level 1 buff row under id + 1 and puts the buff on the hero. Both buffs last 30 s
    // and no frame runs in between, so only the release can remove one.
    const auto buff = [&](std::int32_t id, game::e_type_buffer type) {
        game::s_t_buffer r;
        r.m_id = id;
        r.m_level = 1;
        r.m_type = static_cast<std::int32_t>(type);
        r.m_time = 30.0f;
        data.m_buffers.put(id + 1, r);
        hero->m_data->add_buffer(hero, id, 1);
    };
    buff(92000000, game::e_type_buffer::e_invisible);
    buff(92000100, game::e_type_buffer::e_stun);
    make_skill(strike)->release_start(nullptr);
    EXPECT_FALSE(hero->m_data->has_buffer(92000000));
    EXPECT_TRUE(hero->m_data->has_buffer(92000100));
}

// The upper limit is the row's count but never below 1. Strike allows 0 to 2, so -3 becomes 0 and
// 5 becomes 2; burst has a row count of 0 and still allows one use, so 4 becomes 1.
TEST_F(skills, charges_are_clamped_to_the_rows_count_and_at_least_one) {
    auto two = make_skill(strike);
    auto none = make_skill(burst);  // row count 0
    struct clamp_case {
        game::skill* s;
        int set;
        int got;
    };
    for (const clamp_case c : {clamp_case{two.get(), -3, 0}, clamp_case{two.get(), 2, 2}, clamp_case{two.get(), 5, 2},
                               clamp_case{none.get(), 4, 1}}) {
        c.s->set_count(c.set);
        EXPECT_EQ(c.s->m_count(), c.got) << c.set;
    }
}

// The getters read the AI rule while one is set and fall back to the row otherwise. Here the
// rule's 2 s and "attack" replace the row's 10 s and "run".
TEST_F(skills, the_ai_rule_overrides_the_rows_settings) {
    auto s = make_skill(burst);
    EXPECT_FLOAT_EQ(s->get_cd(), 10.0f);
    EXPECT_EQ(s->get_action(), "run");
    EXPECT_FLOAT_EQ(s->get_max_hp(), 1.0f);
    EXPECT_EQ(s->get_controller_type(), 0);
    ASSERT_FALSE(hero->m_skill_controllers.empty());  // "bite" of the description
    s->set_controller(&hero->m_skill_controllers.front());
    hero->load_xml();  // the reload clears the list; the copied rule stays
    EXPECT_FLOAT_EQ(s->get_cd(), 2.0f);
    EXPECT_FLOAT_EQ(s->get_release_time(), 1.0f);
    EXPECT_FLOAT_EQ(s->get_min_dis(), -1.0f);
    EXPECT_FLOAT_EQ(s->get_max_dis(), 2.0f);
    EXPECT_EQ(s->get_action(), "attack");
    // A null rule removes the override, and the row's settings show again.
    s->set_controller(nullptr);
    EXPECT_EQ(s->get_action(), "run");
}

// The piece's own level selects an enhancement row, and that row gives the skill level. Level 0
// leads to skill level 1 here, so a mix-up of the two levels would show.
TEST_F(skills, an_equipment_skill_takes_its_level_from_the_enhancement_row) {
    auto& data = game::game_data::instance();
    game::s_t_enhance zero;
    zero.m_id = 0;
    zero.m_skill_level = 1;
    data.m_enhance.put(0, zero);
    game::equip piece;
    piece.set_level(0);
    auto s = game::skill_manager::create_skill(strike, piece);
    EXPECT_EQ(s->get_level(), 1);
    ASSERT_NE(s->m_t_skill(), nullptr);
    EXPECT_EQ(s->m_t_skill()->m_id, strike);
    // The row's id stays that of the skill; the level is a separate column and is only added to
    // form the table key.
    EXPECT_EQ(s->m_t_skill()->m_level, 1);
}

TEST_F(skills, books_sum_their_amounts_and_keep_their_skill) {
    game::s_t_skill_book row;
    // Types and amounts are matched by index. Maximum hit points appear twice, so 100 + 50 = 150,
    // and the 7 belongs to another attribute.
    row.m_att_type = {static_cast<std::int32_t>(e_unit_attribute::e_max_hp), 5,
                      static_cast<std::int32_t>(e_unit_attribute::e_max_hp)};
    row.m_att_value = {100.0f, 7.0f, 50.0f};
    game::skill_book book;
    book.m_t_skill_book = &row;
    EXPECT_FLOAT_EQ(book.get_att(e_unit_attribute::e_max_hp), 150.0f);
    EXPECT_FLOAT_EQ(book.get_att(e_unit_attribute::e_attack_speed), 0.0f);
    // A book without skill ids gives null. That answer must not stick, because the same book is
    // expected to give a skill once its row lists one.
    EXPECT_EQ(book.get_skill(), nullptr);
    EXPECT_EQ(book.get_skill(), nullptr);

    row.m_skill_id = {burst, strike};
    row.m_skill_level = {0, 1};
    // The first id goes with the first level, so this is burst at level 0. Later calls return the
    // same object, which keeps its charges and cool-down.
    const auto granted = book.get_skill();
    ASSERT_NE(granted, nullptr);
    EXPECT_EQ(granted->m_id, burst);
    EXPECT_EQ(granted->get_level(), 0);
    EXPECT_EQ(book.get_skill(), granted);
}

TEST_F(skills, the_factory_sits_beside_the_root_and_makes_buffs) {
    EXPECT_NE(root->m_skill_manager.get(), nullptr);
    const auto b = game::skill_manager::create_buffer(4000100, 2);
    EXPECT_EQ(b->m_id, 4000100);
    EXPECT_EQ(b->m_level, 2);
}

// Each effect starts from set values. The fraction is taken of the maximum, not of the current
// value: 0.1 * 220 = 22 hit points and 0.1 * 50 = 5 mana. Costs stop at 0, so 10 - 25 gives 0. The
// dead are not healed, and a target with no mana gains none.
TEST_F(skills, type_effects_move_hit_points_and_mana_by_the_rows_fraction) {
    game::unit_ex& target = make_unit("target");
    game::unit_data& d = *target.m_data;  // maximum hit points 220, mana 50
    auto heal = make_skill(spark);
    auto per = make_skill(tenth);
    auto drain = make_skill(half);
    struct effect_case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*effect)(game::skill&, game::unit_ex&);
        game::skill* s;
        float hp, mp;  // before
        float hp_after, mp_after;
    };
    const effect_case cases[] = {
        {"add_hp: the releaser's magic attack 5", [](game::skill& s, game::unit_ex& t) { s.add_hp(t); }, heal.get(),
         100, 10, 105, 10},
        {"add_hp on the dead", [](game::skill& s, game::unit_ex& t) { s.add_hp(t); }, heal.get(), 0, 10, 0, 10},
        {"add_hp_per 0.1 of 220", [](game::skill& s, game::unit_ex& t) { s.add_hp_per(t); }, per.get(), 100, 10, 122,
         10},
        {"cost_hp_per 0.1 of 220", [](game::skill& s, game::unit_ex& t) { s.cost_hp_per(t); }, per.get(), 100, 10, 78,
         10},
        {"add_mp_per 0.1 of 50", [](game::skill& s, game::unit_ex& t) { s.add_mp_per(t); }, per.get(), 100, 10, 100,
         15},
        {"add_mp_per without mana", [](game::skill& s, game::unit_ex& t) { s.add_mp_per(t); }, per.get(), 100, 0, 100,
         0},
        {"cost_mp_per 0.5 of 50 stops at 0", [](game::skill& s, game::unit_ex& t) { s.cost_mp_per(t); }, drain.get(),
         100, 10, 100, 0},
        {"cost_mp_per 0.5 of 50", [](game::skill& s, game::unit_ex& t) { s.cost_mp_per(t); }, drain.get(), 100, 40,
         100, 15},
    };
    for (const effect_case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one target, so both values are set again each time, including the one
        // the effect should leave alone.
        d.set_hp(c.hp);
        d.set_mp(c.mp);
        c.effect(*c.s, target);
        EXPECT_FLOAT_EQ(d.get_hp(), c.hp_after);
        EXPECT_FLOAT_EQ(d.get_mp(), c.mp_after);
    }
}

TEST_F(skills, summon_forgets_old_summons_and_brings_every_listed_unit_to_a_free_cell_nearby) {
    game::unit_ex& old = make_unit("old");
    hero->m_summons.emplace_back(&old);
    make_skill(raise)->summon();
    ASSERT_EQ(hero->m_summons.size(), 2u);
    // The loop variable hides the fixture's world of the same name inside this loop.
    for (const auto& w : hero->m_summons) {
        const game::unit_ex* made = w.get();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->m_summoner.get(), hero);
        EXPECT_EQ(made->m_camp, hero->m_camp);
        EXPECT_FALSE(made->m_activate);
        EXPECT_NE(made->m_mini_hp_pro.get(), nullptr) << "its hit-point bar";
        const glm::vec3 p = made->position();
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        EXPECT_FLOAT_EQ(p.x, std::round(p.x));
        EXPECT_TRUE(p.x >= -2.0f && p.x <= 1.0f && p.z >= -2.0f && p.z <= 1.0f) << p.x << "," << p.z;
    }
    // The summons are kept in the order of the row's list.
    EXPECT_EQ(hero->m_summons[0].get()->m_data->m_id, 100);
    EXPECT_EQ(hero->m_summons[1].get()->m_data->m_id, 101);
    EXPECT_TRUE(logged("单位行为无效spawn"));  // the test monster has no arrival action
}

// The 16 blockers fill every cell from -2 to 1 on both axes. They are made by the root, not by a
// skill, so the hero's list of summons stays empty.
TEST_F(skills, summon_with_both_rings_taken_makes_nothing) {
    for (int x = -2; x < 2; ++x)
        for (int z = -2; z < 2; ++z) {
            game::unit_ex* blocker = root->create_unit(100);
            ASSERT_NE(blocker, nullptr);
            blocker->owner().get_transform().set_position({static_cast<float>(x), 0.0f, static_cast<float>(z)});
        }
    // Counted after the blockers are in place, so an equal count afterwards shows that no unit was
    // made and then left behind.
    const std::size_t units = root->m_units.size();
    EXPECT_EQ(make_skill(raise)->summon(100), nullptr);
    EXPECT_TRUE(log.contains("summon not find pos!!"));
    EXPECT_EQ(root->m_units.size(), units);
    EXPECT_TRUE(hero->m_summons.empty());
}

TEST_F(skills, create_unit_places_the_units_on_the_target_without_forgetting_summons) {
    game::unit_ex& target = make_unit("target");
    target.owner().get_transform().set_position({4.0f, 1.0f, -3.0f});
    target.owner().get_transform().set_euler_angles({0.0f, 90.0f, 0.0f});
    auto s = make_skill(raise);
    s->create_unit(target);
    s->create_unit(target);
    ASSERT_EQ(hero->m_summons.size(), 4u);
    // Two calls with two listed units each make four summons; index 3 is the last unit of the
    // second call.
    const game::unit_ex* made = hero->m_summons[3].get();
    ASSERT_NE(made, nullptr);
    // The unit takes the target's full position, height 1 included, and its turn. Unlike summon,
    // this looks for no free cell, so both calls place units on the same spot.
    EXPECT_NEAR(glm::distance(made->position(), glm::vec3(4.0f, 1.0f, -3.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(made->owner().get_transform().euler_angles().y, 90.0f, 1e-3f);
    EXPECT_EQ(made->m_summoner.get(), hero);
    EXPECT_TRUE(logged("单位行为无效spawn"));  // the test monster has no arrival action
}

TEST_F(skills, the_icon_is_the_rows_texture_or_nothing) {
    g.assets.add_source(std::make_shared<engine::folder_source>(DELVE_TEST_DIR "/game/combat/fixtures"));
    auto& row = *game::game_data::instance().m_skill.find(spark);
    auto s = make_skill(spark);
    struct icon_case {
        const char* path;
        bool found;
    };
    for (const icon_case c : {icon_case{"icon/skill/spark", true}, icon_case{"xml/unit/plain", false},
                              icon_case{"icon/skill/none", false}, icon_case{"", false}}) {
        SCOPED_TRACE(c.path);
        // The path changes on the stored row while the skill stays the same, so the icon must be
        // looked up from the row on each call and not kept from the case before.
        row.m_icon = c.path;
        const auto icon = s->m_icon();
        EXPECT_EQ(icon.has_value(), c.found);
        EXPECT_TRUE(!icon || icon->is_texture());
    }
}

TEST_F(skills, a_random_flash_lands_at_a_whole_distance_in_range_at_the_same_height) {
    hero->owner().get_transform().set_position({1.0f, 2.0f, 1.0f});
    auto s = make_skill(flash);
    // The flash is random, so it is repeated. Each one is measured from where the last ended.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 from = hero->position();
        s->random_flash_move();
        const glm::vec3 to = hero->position();
        // Only x and z enter the distance; the height has its own check.
        const float d = glm::distance(glm::vec2(from.x, from.z), glm::vec2(to.x, to.z));
        EXPECT_TRUE(std::abs(d - 2.0f) < 1e-3f || std::abs(d - 3.0f) < 1e-3f) << d;
        EXPECT_FLOAT_EQ(to.y, 2.0f);
    }
    const glm::vec3 before = hero->position();
    make_skill(still)->random_flash_move();
    // Exact equality is right here: the position must not be touched at all.
    EXPECT_EQ(hero->position(), before);
}

// Colliders on layers 9, 10, 13 and 15 stop the flash, while one on layer 0 does not.
TEST_F(skills, a_random_flash_stays_put_under_a_blocking_ceiling_only) {
    hero->owner().get_transform().set_position({1.0f, 2.0f, 1.0f});
    struct ceiling_case {
        int layer;
        bool moves;
    };
    for (const ceiling_case c : {ceiling_case{0, true}, ceiling_case{9, false}, ceiling_case{10, false},
                                 ceiling_case{13, false}, ceiling_case{15, false}}) {
        SCOPED_TRACE(c.layer);
        engine::object& ceiling = w.create_object("ceiling");
        ceiling.set_layer(c.layer);
        ceiling.get_transform().set_position({1.0f, 4.0f, 1.0f});  // swept into, not started in
        // The slab reaches 10 m to each side of the hero, so a flash of 2 or 3 m in any direction
        // stays under it. It is 0.5 m thick, which puts its underside at 3.75, above the hero's
        // height of 2.
        ceiling.add_component<engine::box_collider>().set_size({20.0f, 0.5f, 20.0f});
        frame();
        const glm::vec3 before = hero->position();
        make_skill(flash)->random_flash_move();
        EXPECT_EQ(hero->position() != before, c.moves);
        // The first case moves the hero, so he goes back below the middle of the slab for the next
        // one.
        hero->owner().get_transform().set_position(before);
        w.destroy(ceiling);
        // A destroyed object goes only when a frame ends. Without this frame the old ceiling would
        // still be there in the next case.
        frame();
    }
}

TEST_F(skills, the_sample_contents_sub_and_connected_skills_have_their_level_zero_rows) {
    const auto& data = game::game_data::instance();
    int made_at_zero = 0;
    for (const game::s_t_skill& row : data.m_skill) {
        // Works on a copy, so adding the connected id does not change the row in the table.
        std::vector<std::int32_t> ids = row.m_skills;
        if (row.m_connect > 0) ids.push_back(row.m_connect);
        for (std::int32_t id : ids) {
            SCOPED_TRACE(std::to_string(row.m_id) + " -> " + std::to_string(id));
            EXPECT_NE(data.get_t_skill(id), nullptr);
            ++made_at_zero;
        }
        // The values hold unit ids only in rows of the summon type; in other rows they mean
        // something else and are skipped.
        if (row.m_type != static_cast<std::int32_t>(game::e_skill_type::summon)) continue;
        for (int i = 0; i < static_cast<int>(row.m_values.size()); ++i) {
            EXPECT_NE(data.get_t_unit(row.get_value_int(i)), nullptr) << row.m_id << " summons " << row.m_values[i];
        }
    }
    EXPECT_GT(made_at_zero, 0);
}

}  // namespace
