/*
 * Checks timed buffs and runes on units in a small running game. The two fixtures put buff, skill
 * and rune rows into the shared game data, and the tests then create units, apply a row by its id
 * and step the world. Results are read from attributes, the animator, child objects, the log and
 * posted messages. Rows have to be in place before a buff or rune looks them up, and ticking
 * effects need frames to act. The base fixture fails a test on any warning it did not ask about.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/units/unit_fixture.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/combat/buffer.h"
#include "game/combat/skill.h"
#include "game/profile/player.h"
#include "game/units/skills/buffer_effects.h"
#include "game/units/core/gune.h"
#include "game/units/skills/gune_jin_ji.h"
#include "game/units/core/unit_data.h"

namespace {

using game::e_unit_attribute;
using unit_test::unit_world;

constexpr std::int32_t slime = 100101101;  // a sample monster whose animator has "move_speed"

// The values of a row depend on its type. For types 11 and 4 they are pairs of attribute and
// amount, added for 11 and multiplied for 4, so {"3", "5"} gives 5 more of attribute 3. For types
// 5 and 13 they begin with a skill id and the seconds between ticks.
class buffs : public unit_world {
protected:
    buffs() {
        root->m_unit_root = &w.create_object("units");
        row(700, 1, 11, 0.0f, {"3", "5"});                   // +5 physical attack, never runs out
        row(701, 1, 4, 2.0f, {"13", "0.5"});                 // slow: move speed x 0.5 for 2 s
        row(702, 1, 4, 0.0f, {"13", "0.8", "13", "0.9"});    // the last pair for an attribute counts
        row(710, 1, 11, 10.0f, {"1", "100"}, 3);              // food of group 3
        row(711, 1, 11, 10.0f, {"1", "40"}, 3);               // another food of group 3
        row(712, 1, 11, 10.0f, {"1", "7"}, 0);                // group 0 stacks
        row(713, 1, 11, 10.0f, {"1", "9"}, 0);
        row(720, 1, 11, 5.0f, {"3", "1"}, 0, "gone");
        row(730, 1, 5, 10.0f, {"9000", "1"});                 // bleed: skill 9000 every second
        row(740, 1, 13, 10.0f, {"9000", "1", "2", "10"});     // thunder: 2 of those within 10 m
        row(game::Constants::WeakBuffId, 1, 4, 600.0f, {"1", "0.8", "3", "0.8"});
        // Bleed and thunder both strike with this skill. Its action leaves an entry in the struck
        // unit's m_action_ex_sets, which is how the thunder tests see who was hit.
        game::s_t_skill strike;
        strike.m_id = 9000;
        strike.m_action = "slow";  // a set of the test monster's description
        game::game_data::instance().m_skill.put(9000, strike);
    }

    static void row(std::int32_t id, std::int32_t level, std::int32_t type, float time,
                    std::vector<std::string> values, std::int32_t food = 0, std::string end_action = "") {
        game::s_t_buffer r;
        r.m_id = id;
        r.m_level = level;
        r.m_type = type;
        r.m_time = time;
        r.m_values = std::move(values);
        r.m_food_type = food;
        r.m_end_action = std::move(end_action);
        // The key is the sum of id and level, so 700 at level 1 is stored under 701. Ids this
        // close together need level 1 throughout: 700 at level 2 and 701 at level 1 would share
        // the key 702.
        game::game_data::instance().m_buffers.put(id + level, r);
    }

    void seconds(float s) {
        // Rounding matters because the product of two floats can fall just under a whole number,
        // and a plain cast would then lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i) frame();
    }

    // Keeps the order of the unit's list, so comparing the result checks the order of the buffs as
    // well as which ones are there.
    std::vector<std::int32_t> ids(const game::unit_ex& u) const {
        std::vector<std::int32_t> out;
        for (const auto& b : u.m_data->m_buffers) out.push_back(b->m_id);
        return out;
    }

    game::unit_ex& unit(std::int32_t id = 100) { return *root->create_unit(id); }
};

// Row 720 lasts 5 s. Added at 0 s and again at 2 s, it has to end at 7 s: it is still there at 6
// s, when the first would have been over, and gone at 7.5 s.
TEST_F(buffs, the_same_buff_twice_keeps_one_with_the_second_end_time_after_ending_the_first) {
    game::unit_ex& u = unit();
    u.m_data->add_buffer(&u, 720, 1);
    seconds(2.0f);
    u.m_data->add_buffer(&u, 720, 1);
    ASSERT_EQ(ids(u), (std::vector<std::int32_t>{720}));
    EXPECT_TRUE(logged("buffer_end:gone"));
    EXPECT_NEAR(u.m_data->m_buffers[0]->m_remain_time(), 5.0f, 1e-3f);
    seconds(4.0f);
    EXPECT_TRUE(u.m_data->has_buffer(720)) << "the first one's end time no longer counts";
    seconds(1.5f);
    EXPECT_FALSE(u.m_data->has_buffer(720));
}

TEST_F(buffs, food_of_one_group_replaces_food_of_that_group_and_group_zero_stacks) {
    game::unit_ex& u = unit();
    const float base = u.m_data->get_buffer_att(e_unit_attribute::e_max_hp);
    // Adding 711 drops 710, since both are of group 3, and puts itself at the end, behind 712. The
    // result is 712, 711, 713 and a bonus of 40 + 7 + 9 = 56, with nothing left of the 100.
    for (std::int32_t id : {710, 712, 711, 713}) u.m_data->add_buffer(&u, id, 1);
    EXPECT_EQ(ids(u), (std::vector<std::int32_t>{712, 711, 713}));
    EXPECT_FLOAT_EQ(u.m_data->get_buffer_att(e_unit_attribute::e_max_hp) - base, 40.0f + 7.0f + 9.0f);
}

TEST_F(buffs, a_row_time_of_zero_never_runs_out_and_keeps_counting) {
    game::unit_ex& u = unit();
    u.m_data->add_buffer(&u, 700, 1);
    u.m_data->add_buffer(&u, 702, 1);
    seconds(30.0f);
    EXPECT_TRUE(u.m_data->has_buffer(700));
    EXPECT_FLOAT_EQ(u.m_data->get_buffer_att(e_unit_attribute::e_physical_attack), 5.0f);
    // Row 702 names attribute 13 twice, with 0.8 and 0.9. The second replaces the first, since a
    // product would read 0.72.
    EXPECT_FLOAT_EQ(u.m_data->get_buffer_att_pe(e_unit_attribute::e_move_speed), 0.9f);
    u.m_data->remove_buffer(700);
    EXPECT_FLOAT_EQ(u.m_data->get_buffer_att(e_unit_attribute::e_physical_attack), 0.0f);
}

TEST_F(buffs, a_slow_sets_the_animator_move_speed_while_it_lasts_and_back_after) {
    game::unit_ex& u = unit(slime);
    frame();
    ASSERT_TRUE(u.m_animator);
    u.m_data->add_buffer(&u, 701, 1);
    // Read without a frame in between, so the slow has to reach the animator inside add_buffer
    // itself.
    EXPECT_FLOAT_EQ(u.m_animator->get_float("move_speed"), 0.5f);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(u.m_animator->get_float("move_speed"), 0.5f);
    // Together with the second above this makes 2.5 s, past the 2 s of the row.
    seconds(1.5f);
    EXPECT_FALSE(u.m_data->has_buffer(701));
    EXPECT_FLOAT_EQ(u.m_animator->get_float("move_speed"), 1.0f) << "no other factor left";
}

TEST_F(buffs, clearing_all_buffs_keeps_the_weakness_from_last_to_first) {
    game::unit_ex& u = unit();
    u.m_data->add_buffer(&u, game::Constants::WeakBuffId, 1);
    u.m_data->add_buffer(&u, 700, 1);
    u.m_data->add_buffer(&u, 720, 1);
    u.m_data->remove_all_buffer();
    EXPECT_EQ(ids(u), (std::vector<std::int32_t>{game::Constants::WeakBuffId}));
    // The weakness is found by the address of its entry, so the same object must survive the
    // clearing with its 0.8 factor still counted.
    EXPECT_EQ(u.m_data->m_weak_buff(), u.m_data->m_buffers[0].get());
    EXPECT_FLOAT_EQ(u.m_data->get_buffer_att_pe(e_unit_attribute::e_physical_attack), 0.8f);
    EXPECT_TRUE(logged("buffer_end:gone"));
}

// 701 and 702 are both of type 4 and sit next to each other in the list, so a loop that skips the
// entry after an erased one would leave 702 behind.
TEST_F(buffs, remove_by_type_ends_only_that_type) {
    game::unit_ex& u = unit();
    for (std::int32_t id : {700, 701, 702}) u.m_data->add_buffer(&u, id, 1);
    u.m_data->remove_buffer_type(4);
    EXPECT_EQ(ids(u), (std::vector<std::int32_t>{700}));
    EXPECT_TRUE(u.m_data->has_buffer_type(11));
    EXPECT_FALSE(u.m_data->has_buffer_type(4));
}

// Unit 103 has type 7 in its row, where unit 100 has type 1, and its buff is refused although row
// 700 exists.
TEST_F(buffs, units_above_soldiers_and_buffs_without_a_row_take_nothing) {
    game::unit_ex& drone = unit(103);
    drone.m_data->add_buffer(&drone, 700, 1);
    EXPECT_TRUE(drone.m_data->m_buffers.empty());
    game::unit_ex& u = unit();
    // Id 0 must be dropped without a warning. Only the line about 700 at level 9 is asked for
    // below, and any other warning would fail the test at its end.
    u.m_data->add_buffer(&u, 0, 1);
    u.m_data->add_buffer(&u, 700, 9);
    EXPECT_TRUE(u.m_data->m_buffers.empty());
    EXPECT_TRUE(logged("buffer row missing: 700 level 9"));
}

// The ticking component remembers where its carrier stood at the last tick, and m_pos shows
// whether a tick has run. The first tick comes in the first frame and the next about 1 s later, so
// the move to z = 2 is unseen after 0.5 s and taken up by 1.1 s.
TEST_F(buffs, a_bleed_ticks_only_when_its_carrier_has_moved) {
    game::unit_ex& u = unit();
    u.get_transform().set_position({3.0f, 0.0f, 0.0f});
    u.m_data->add_buffer(&u, 730, 1);
    engine::object* bleed = u.owner().find("e_bleed");
    ASSERT_NE(bleed, nullptr);
    auto* tick = bleed->get_component<game::buffer_liu_xue>();
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->m_skill->m_id, 9000);
    EXPECT_EQ(tick->m_skill->m_skill_level, 0);
    frame();  // the first tick: anywhere but the origin has moved
    EXPECT_EQ(tick->m_pos, glm::vec3(3.0f, 0.0f, 0.0f));
    u.get_transform().set_position({3.0f, 0.0f, 2.0f});
    seconds(0.5f);
    EXPECT_EQ(tick->m_pos, glm::vec3(3.0f, 0.0f, 0.0f)) << "between ticks";
    seconds(0.6f);
    EXPECT_EQ(tick->m_pos, glm::vec3(3.0f, 0.0f, 2.0f));
    u.m_data->remove_buffer(730);
    frame();
    EXPECT_EQ(u.owner().find("e_bleed"), nullptr) << "the end destroys the ticking object";
}

TEST_F(buffs, thunder_strikes_at_most_two_of_five_enemies_around_the_releaser) {
    // The fixed seed makes the random choice of targets the same in every run of this test.
    engine::random::seed(7);
    game::unit_ex& caster = unit();
    // The other units keep the camp they were created with, so moving the caster to camp 0 is what
    // makes them its enemies.
    caster.m_camp = 0;
    std::vector<game::unit_ex*> enemies;
    for (int i = 0; i < 5; ++i) {
        enemies.push_back(&unit());
        enemies.back()->get_transform().set_position({static_cast<float>(i), 0.0f, 1.0f});
    }
    game::unit_ex& far = unit();
    far.get_transform().set_position({30.0f, 0.0f, 0.0f});
    // Laid by the caster on one enemy: the area is centred on the caster.
    enemies[4]->m_data->add_buffer(&caster, 740, 1);
    frame();
    int struck = 0;
    for (game::unit_ex* e : enemies) struck += e->m_action_ex_sets.empty() ? 0 : 1;
    EXPECT_EQ(struck, 2);
    EXPECT_TRUE(far.m_action_ex_sets.empty());
    EXPECT_TRUE(caster.m_action_ex_sets.empty());
}

TEST_F(buffs, thunder_picks_its_targets_at_random_each_tick) {
    game::unit_ex& caster = unit();
    caster.m_camp = 0;
    std::vector<game::unit_ex*> enemies;
    for (int i = 0; i < 5; ++i) enemies.push_back(&unit());
    enemies[0]->m_data->add_buffer(&caster, 740, 1);
    // The first tick comes at once and later ones a second apart. Starting half-way keeps each
    // tick far from the edges of its window, where rounding could put two or none in one.
    seconds(0.5f);  // half-way between ticks: each second below holds one
    std::set<std::vector<bool>> picks;
    for (int tick = 0; tick < 8; ++tick) {
        // Cleared before each second, so an entry found afterwards belongs to that tick and not to
        // an earlier one.
        for (game::unit_ex* e : enemies) e->m_action_ex_sets.clear();
        seconds(1.0f);
        std::vector<bool> struck;
        for (game::unit_ex* e : enemies) struck.push_back(!e->m_action_ex_sets.empty());
        EXPECT_EQ(std::count(struck.begin(), struck.end(), true), 2);
        picks.insert(struck);
    }
    // Two of five gives ten possible pairs. An even draw would repeat one pair through all eight
    // ticks only once in ten million runs, so the check does not depend on a seed.
    EXPECT_GT(picks.size(), 1u);
}

struct message_log : game::IMessage {
    int buffer_updates = 0;
    void message(game::s_message& msg) override { buffer_updates += msg.m_type == "update_buffer" ? 1 : 0; }
};

// The count goes from 1 to 3: one post for adding the hero's weakness, then two when it is
// removed. The monster's buff is added and removed in between and must post nothing.
TEST_F(buffs, the_weakness_ends_the_profiles_weak_flag_and_only_the_heros_changes_are_posted) {
    auto& profile = w.create_object("player").add_component<game::player>();
    root->m_player = &profile;
    root->m_login_time = root->m_systime.add_hours(8);  // today already rolled over
    game::unit_ex& hero = *root->create_unit(game::Constants::PlayerUnitId);
    message_log messages;
    game::cmessage_center::instance()->add_handle(&messages);
    hero.m_data->m_level = 10;  // weakness holds from level 10 on
    profile.set_weak(true);
    ASSERT_TRUE(profile.m_weak());
    hero.m_data->add_buffer(&hero, game::Constants::WeakBuffId, 1);
    game::unit_ex& monster = unit();
    monster.m_data->add_buffer(&monster, 700, 1);
    monster.m_data->remove_buffer(700);
    frame();
    EXPECT_EQ(messages.buffer_updates, 1);
    hero.m_data->remove_buffer(game::Constants::WeakBuffId);
    // Asked before the next frame, so the profile's flag has to fall inside remove_buffer.
    EXPECT_FALSE(profile.m_weak());
    frame();
    EXPECT_EQ(messages.buffer_updates, 3) << "the end and the removal each post";
    // The centre was handed a pointer to a local variable, so it is withdrawn before that variable
    // goes out of scope.
    game::cmessage_center::instance()->remove_handle(&messages);
}

class runes : public unit_world {
protected:
    runes() {
        root->m_unit_root = &w.create_object("units");
        auto& data = game::game_data::instance();
        auto rune = [&](std::int32_t id, std::int32_t kind, std::vector<std::string> values) {
            game::s_t_gune r;
            r.m_id = id;
            r.m_type = kind;
            r.m_unlock = 1;
            r.m_values = std::move(values);
            // The thorns rune is known by its id, so the sample's row of that id gives way.
            std::erase_if(data.m_gunes, [id](const game::s_t_gune& g) { return g.m_id == id; });
            data.m_gunes.push_back(r);
        };
        rune(6, 6, {"0.3"});
        rune(14, 14, {"9000", "1", "2"});
        game::s_t_skill thorn;  // the thorns' strike
        thorn.m_id = 9000;
        thorn.m_physical = 1;
        data.m_skill.put(9000, thorn);
    }
    // Hangs a rune on a unit by hand, without worn pieces. Despite its name, m_lock set to true
    // means that the rune is unlocked, so `forced` is what lets it work.
    std::shared_ptr<game::gune> give(game::unit_ex& u, std::int32_t id, bool forced) {
        auto g = std::make_shared<game::gune>();
        g->m_t_gune = game::game_data::instance().get_t_gune(id);
        g->m_unit_data = u.m_data.get();
        g->m_lock = forced;
        u.m_data->m_gunes.push_back(g);
        return g;
    }
};

TEST_F(runes, remove_gune_takes_only_the_first_rune_of_that_id) {
    game::unit_ex& u = *root->create_unit(100);
    auto first = give(u, 6, true);
    auto second = give(u, 6, true);
    u.m_data->remove_gune(6);
    ASSERT_EQ(u.m_data->m_gunes.size(), 1u);
    // Both runes have id 6, so only comparing the pointers can tell that the first one went.
    EXPECT_EQ(u.m_data->m_gunes[0], second);
}

TEST_F(runes, the_revive_holds_while_unlocked_and_unspent) {
    game::unit_ex& u = *root->create_unit(100);
    EXPECT_FALSE(u.m_data->has_revive());
    auto g = give(u, 6, false);
    EXPECT_FALSE(u.m_data->has_revive()) << "locked: no worn piece carries it";
    g->m_lock = true;
    EXPECT_TRUE(u.m_data->has_revive());
    // m_fu_su marks the revive as spent, which takes it away even though the rune is still
    // unlocked.
    g->m_fu_su = true;
    EXPECT_FALSE(u.m_data->has_revive());
    u.m_data->restart();
    // Set again after the restart, so that the last check depends on the spent mark alone.
    g->m_lock = true;
    EXPECT_TRUE(u.m_data->has_revive()) << "the restart gives the revive back";
}

// Follows the rune through its life: action() while unlocked puts the component on the unit,
// action() while locked stops the ticks but leaves the component there, and end() removes it,
// which is checked one frame later.
TEST_F(runes, an_unlocked_thorns_rune_ticks_on_its_unit_until_it_ends) {
    game::unit_ex& u = *root->create_unit(100);
    game::unit_ex& enemy = *root->create_unit(100);
    enemy.m_camp = 0;
    auto g = give(u, 14, true);
    g->action();
    auto* component = u.owner().get_component<game::gune_jin_ji>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->m_gune, g.get());
    EXPECT_EQ(component->m_skill->m_id, 9000);
    EXPECT_EQ(component->m_skill->m_release.get(), &u);
    frame();
    EXPECT_TRUE(logged("荆棘")) << "the one enemy is considered";
    g->m_lock = false;
    g->action();  // locked again: the ticks stop
    EXPECT_FALSE(component->is_invoking("release"));
    g->end();
    frame();
    EXPECT_EQ(u.owner().get_component<game::gune_jin_ji>(), nullptr);
}

TEST_F(runes, a_locked_thorns_rune_brings_no_component) {
    game::unit_ex& u = *root->create_unit(100);
    // The unit's own list also holds the rune, so it lives on after the returned pointer is
    // dropped.
    give(u, 14, false)->action();
    EXPECT_EQ(u.owner().get_component<game::gune_jin_ji>(), nullptr);
}

}  // namespace
