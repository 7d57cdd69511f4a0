// A survival run on the sample hero: levels from experience, level-up and shop cards, coins and
// the trap limit.
#include "game/profile/unit_survival_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "../units/hero_world.h"
#include "game/data/game_data.h"

namespace hero_test {
namespace {

// Checks what a survival run does to its hero, its cards and the profile's missions. SetUp
// attaches a run to the hero's control and throws away the events this posted, so each test counts
// its own. Tests feed the run directly through its add methods, or indirectly through kills and
// items, and then read the run, the hero and the profile. Posted events are counted after a frame
// has passed. Level and item rows are written into the shared game_data instance, so a test that
// depends on the level table fills it first.
class survival_run : public hero_world {
protected:
    void SetUp() override {
        // The base class goes first, since the lines below already use its hero and control.
        hero_world::SetUp();
        control->m_survival = std::make_shared<game::unit_survival_mode>(*hero);
        // Borrowed from the shared pointer in control; putting another run there would leave this
        // pointer dangling.
        run = control->m_survival.get();
        // Lets the events of the set-up arrive before they are thrown away; cleared without this
        // frame, they would turn up in a test's first count.
        frame();
        posted.seen.clear();
    }
    // Survival levels up to `top`, level n needing step * (n - 1) from the one below and healing
    // a fifth of hit points and mana.
    void levels_up_to(std::int32_t top, std::int32_t step = 10) {
        auto& parts = game::game_data::instance().m_exp_part;
        // Drops the sample's rows, so that `top` really is the last level.
        parts = {};
        // With top 3 and step 10, levels 1, 2 and 3 cost 0, 10 and 20.
        for (std::int32_t level = 1; level <= top; ++level) {
            game::s_t_exp_part row;
            row.m_level = level;
            row.m_exp = step * (level - 1);
            row.m_recover = {0.2f, 0.2f};
            parts.put(level, row);
        }
    }
    // Counts one type of event after letting a frame pass, then forgets events of every type. A
    // second call for another type therefore sees only what was posted since the first.
    int posted_now(std::string_view type) {
        frame();
        const int n = posted.count(type);
        posted.seen.clear();
        return n;
    }
    game::unit_survival_mode* run = nullptr;
};

TEST_F(survival_run, starts_with_the_unit_rows_skills_only_the_first_as_basic_attack) {
    profile->add_skill(hero, 20000500, 1);  // a skill gained before the run
    // A second run on the same hero. Building it is enough to drop the extra skill and put the
    // row's skills back, each at level 0.
    game::unit_survival_mode again(*hero);
    const std::vector<std::int32_t>& row_skills = hero->m_data->m_t_unit->m_skills;
    ASSERT_FALSE(row_skills.empty());
    ASSERT_EQ(hero->m_data->m_skills.size(), row_skills.size());
    for (std::size_t i = 0; i < row_skills.size(); ++i) {
        EXPECT_EQ(hero->m_data->m_skills[i]->m_id, row_skills[i]);
        EXPECT_EQ(hero->m_data->m_skills[i]->get_level(), 0);
    }
    // Compares the objects, not just ids: the basic attack is the very entry that stands first in
    // the hero's list.
    EXPECT_EQ(control->m_skill, hero->m_data->m_skills.front());
    EXPECT_EQ(run->m_level, 1);
    EXPECT_EQ(run->m_coins(), 0);
}

TEST_F(survival_run, a_hero_row_without_skills_leaves_no_basic_attack) {
    // A copy, because the row belongs to the shared table and is about to be emptied in place.
    const std::vector<std::int32_t> kept = hero->m_data->m_t_unit->m_skills;
    const_cast<game::s_t_unit*>(hero->m_data->m_t_unit)->m_skills.clear();
    game::unit_survival_mode empty_run(*hero);
    // Restored as soon as the run is built and before any check, so that whatever reads the row
    // later finds its skills again.
    const_cast<game::s_t_unit*>(hero->m_data->m_t_unit)->m_skills = kept;
    EXPECT_TRUE(hero->m_data->m_skills.empty());
    EXPECT_EQ(control->m_skill, nullptr);
}

TEST_F(survival_run, experience_gains_levels_by_the_table) {
    struct experience_case {
        const char* name;
        // The table's last level, the level and experience the run starts from, and the experience
        // handed to add_exp.
        std::int32_t top, level, exp, gained;
        // `heals` counts the levels gained, each healing once; `level_ups` counts events, of which
        // one call posts at most one.
        std::int32_t level_after, exp_after, heals, level_ups;
    };
    // In the first row 5 + 30 = 35 pays 10 for level 2 and 20 for level 3, and the 5 left cannot
    // pay 30 for level 4. In the second, what remains of 1000 at the top level is dropped. In the
    // last, 5 more than the largest int stays at the largest int, which pays 20, 30 and 40 and
    // ends at level 5 with nothing kept.
    const experience_case cases[] = {
        {"two levels at once", 5, 1, 5, 30, 3, 5, 2, 1},
        {"past the top row", 3, 1, 0, 1000, 3, 0, 2, 1},
        {"at the top nothing is added", 3, 3, 0, 50, 3, 0, 0, 0},
        {"short of the next level", 5, 2, 0, 19, 2, 19, 0, 0},
        {"saturates instead of wrapping", 5, 2, 5, std::numeric_limits<std::int32_t>::max(), 5, 0, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        levels_up_to(c.top);
        run->m_level = c.level;
        run->m_exp = c.exp;
        game::unit_data& d = *hero->m_data;
        const float max_hp = d.get_att(game::e_unit_attribute::e_max_hp);
        // Nearly empty, so that each heal of a fifth shows in the result.
        d.set_hp(1.0f);
        posted.seen.clear();
        run->add_exp(c.gained);
        EXPECT_EQ(run->m_level, c.level_after);
        EXPECT_EQ(run->m_exp, c.exp_after);
        // Heals stop at the maximum; two of them take a hero with 100 hit points from 1 to 41.
        EXPECT_NEAR(d.get_hp(), std::min(max_hp, 1.0f + c.heals * 0.2f * max_hp), 0.01f);
        frame();
        EXPECT_EQ(posted.count("level_up"), c.level_ups);
        // Posted once per call, even at the top level where no experience is added.
        EXPECT_EQ(posted.count("add_exp"), 1);
    }
}

TEST_F(survival_run, a_dead_hero_levels_up_without_being_healed) {
    levels_up_to(3);
    kill(*hero);
    // Exactly the price of level 2, so the level is gained and the only open question is the heal.
    run->add_exp(10);
    EXPECT_EQ(run->m_level, 2);
    EXPECT_LE(hero->m_data->get_hp(), 0.0f);
}

TEST_F(survival_run, kills_and_experience_items_feed_the_run) {
    auto& data = game::game_data::instance();
    // Copies an existing row so the remaining fields stay valid, then gives it a new id, the
    // survival experience type and a worth of 4.
    game::s_t_item exp_row = *data.get_t_item(2000100);
    exp_row.m_id = 9014;
    exp_row.m_type = static_cast<std::int32_t>(game::e_item_type::e_item_survival_exp);
    exp_row.m_values = {"4"};
    data.m_items.put(exp_row.m_id, exp_row);
    // Level 2 costs 1000 here, far more than a feed gives, so no level is gained and m_exp can be
    // read as the plain sum.
    levels_up_to(3, 1000);
    struct feed_case {
        const char* name;
        std::function<void()> feed;
        std::int32_t gained;
    };
    const feed_case cases[] = {
        {"an enemy slime's kill gives its row's experience",
         [&] {
             game::unit_ex* slime_unit = unit_at(slime, 4.0f);
             // The only difference from the next case is the camp, so the camp alone decides
             // whether the kill pays.
             slime_unit->m_camp = 1;
             kill(*slime_unit);
         },
         data.m_unit.find(slime)->m_exp},
        {"a slime of the hero's camp gives none",
         [&] {
             game::unit_ex* slime_unit = unit_at(slime, 4.0f);
             slime_unit->m_camp = 0;
             kill(*slime_unit);
         },
         0},
        {"three experience items worth 4 give 12",
         [&] { profile->add_item(root->m_item_manager->create_item(9014, 3, false), false, false); }, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run->m_level = 1;
        // The run is shared by all cases, so each starts again from nothing.
        run->m_exp = 0;
        c.feed();
        EXPECT_EQ(run->m_exp, c.gained);
    }
}

TEST_F(survival_run, level_cards_count_and_take_effect_by_type) {
    const auto& data = game::game_data::instance();
    const game::s_t_exp_flop* skill_card = data.get_t_exp_flop(1);
    const game::s_t_exp_flop* trap_card = data.get_t_exp_flop(3);
    const game::s_t_exp_flop* att_card = data.get_t_exp_flop(4);
    const game::s_t_exp_flop* filler = data.get_t_exp_flop(100);
    ASSERT_TRUE(skill_card && trap_card && att_card && filler);

    run->add_flop(*skill_card);
    // The first pick of a skill card already gives the hero the skill.
    EXPECT_NE(hero->m_data->get_skill(skill_card->m_skill_id), nullptr);
    run->add_flop(*att_card);
    run->add_flop(*att_card);
    // The second pick's bonus replaces the first's.
    EXPECT_FLOAT_EQ(run->m_att_buff_fiexd.at(game::e_unit_attribute::e_build_num), att_card->get_value_float(2));
    run->m_unlockid[trap_card->m_skill_id] = 3;  // a shop card set it higher
    run->add_flop(*trap_card);
    // The card writes its own pick count, even over a higher value: 3 falls to 1, and the next
    // pick makes it 2.
    EXPECT_EQ(run->m_unlockid.at(trap_card->m_skill_id), 1);
    run->add_flop(*trap_card);
    EXPECT_EQ(run->m_unlockid.at(trap_card->m_skill_id), 2);
    run->add_flop(*filler);

    ASSERT_EQ(run->m_card.size(), 3u);  // fillers are not kept
    // Entries stand in the order of their first pick; picking a card again raises its count in
    // place.
    EXPECT_EQ(run->m_card[0], std::make_pair(skill_card, 1));
    EXPECT_EQ(run->m_card[1], std::make_pair(att_card, 2));
    EXPECT_EQ(run->m_card[2], std::make_pair(trap_card, 2));
    // Six picks were made, the filler among them, and each posts once. No frame has passed since
    // the first, so all of them are counted together.
    EXPECT_EQ(posted_now("restart_ui_skill"), 6 + 1);  // giving the skill posts its own
}

// The sample's mission 1017 asks for one card at its top.
constexpr std::int32_t card_mission = 1017;

TEST_F(survival_run, the_fifth_pick_of_a_level_card_completes_the_card_mission) {
    const game::s_t_exp_flop* card = game::game_data::instance().get_t_exp_flop(2);
    ASSERT_TRUE(card);
    ASSERT_TRUE(profile->m_mission_count.contains(card_mission));
    for (int pick = 1; pick <= game::unit_survival_mode::LEVEL_MAX; ++pick) {
        SCOPED_TRACE(pick);
        // Asked before each pick, so the test also fails if the mission completes one pick too
        // early.
        EXPECT_FALSE(std::ranges::count(profile->mission_complete(), card_mission));
        run->add_flop(*card);
    }
    EXPECT_TRUE(std::ranges::count(profile->mission_complete(), card_mission));
}

TEST_F(survival_run, the_top_quality_of_a_shop_line_completes_the_card_mission) {
    const auto& data = game::game_data::instance();
    ASSERT_TRUE(profile->m_mission_count.contains(card_mission));
    // Two lower cards of one line and a card of another: neither the number of cards nor a second
    // line completes the mission.
    for (std::int32_t id : {30100, 30101, 30700}) run->add_shop_card(*data.get_t_shop_card(id));
    EXPECT_FALSE(std::ranges::count(profile->mission_complete(), card_mission));
    run->add_shop_card(*data.get_t_shop_card(30102));
    EXPECT_TRUE(std::ranges::count(profile->mission_complete(), card_mission));
}

TEST_F(survival_run, a_level_card_past_its_values_keeps_its_bonus) {
    const game::s_t_exp_flop* att_card = game::game_data::instance().get_t_exp_flop(4);
    ASSERT_TRUE(att_card);
    // Pick n takes the value at index n, so the last pick with a value of its own is one less than
    // the number of values.
    const int levels = static_cast<int>(att_card->m_values.size()) - 1;
    // Runs one pick further than the values reach. With four values, picks 1 to 3 use indices 1 to
    // 3, and the fourth finds none and leaves the bonus of the third.
    for (int i = 0; i <= levels; ++i) run->add_flop(*att_card);
    EXPECT_FLOAT_EQ(run->m_att_buff_fiexd.at(game::e_unit_attribute::e_build_num),
                    att_card->get_value_float(levels));
    EXPECT_EQ(lines("its bonus stays"), 1);
}

TEST_F(survival_run, shop_cards_keep_one_entry_per_line_at_the_last_quality) {
    const auto& data = game::game_data::instance();
    const game::s_t_shop_card* whirl_1 = data.get_t_shop_card(30100);
    const game::s_t_shop_card* whirl_2 = data.get_t_shop_card(30101);
    const game::s_t_shop_card* mending_1 = data.get_t_shop_card(30200);
    const game::s_t_shop_card* tower_2 = data.get_t_shop_card(30301);
    const game::s_t_shop_card* first_aid = data.get_t_shop_card(30700);
    ASSERT_TRUE(whirl_1 && whirl_2 && mending_1 && tower_2 && first_aid);
    run->add_shop_card(*whirl_1);
    run->add_shop_card(*mending_1);
    // Comes after another line's card, to show that the better card takes over the place of the
    // first one instead of being appended.
    run->add_shop_card(*whirl_2);
    run->add_shop_card(*first_aid);
    run->add_shop_card(*tower_2);
    // Five cards leave three entries: the two whirl cards share one, and first_aid is not kept.
    ASSERT_EQ(run->m_shop_card.size(), 3u);
    EXPECT_EQ(run->m_shop_card[0], std::make_pair(whirl_1->m_uid, whirl_2));
    EXPECT_EQ(run->m_shop_card[1], std::make_pair(mending_1->m_uid, mending_1));
    EXPECT_EQ(run->m_shop_card[2], std::make_pair(tower_2->m_uid, tower_2));
    // The unlock follows the card's quality, although the line's first card was never added.
    EXPECT_EQ(run->m_unlockid.at(tower_2->m_skill), 2);
    const auto* whirl = hero->m_data->get_skill(whirl_2->m_skill);
    ASSERT_NE(whirl, nullptr);
    EXPECT_EQ(whirl->get_level(), whirl_2->m_quality);
}

TEST_F(survival_run, coins_count_what_is_spent_and_saturate) {
    struct coin_case {
        const char* name;
        std::vector<std::int32_t> added;  // through add_coins
        // `cost` is the sum of what was spent, as a positive number; later gains do not lower it.
        std::int32_t coins, cost;
    };
    // In the last row the largest int plus the smallest gives -1, and the next two losses hold the
    // coins at the smallest int. Its negation does not fit an int, so the cost is at the largest
    // int from the first loss on.
    const coin_case cases[] = {
        {"spend 30 then gain 50", {100, -30, 50}, 120, 30},
        {"gains never cost", {10, 20}, 30, 0},
        {"the coins saturate", {std::numeric_limits<std::int32_t>::max(), 5}, std::numeric_limits<std::int32_t>::max(), 0},
        {"the cost saturates", {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
         std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built without a hero, which coins do not need, so every case starts from zero coins and
        // zero cost.
        game::unit_survival_mode fresh;
        for (std::int32_t n : c.added) fresh.add_coins(n);
        EXPECT_EQ(fresh.m_coins(), c.coins);
        EXPECT_EQ(fresh.m_cost_coins, c.cost);
        // One event for each add, including adds that change nothing because the coins are already
        // at their limit.
        EXPECT_EQ(posted_now("update_coins"), static_cast<int>(c.added.size()));
    }
}

TEST_F(survival_run, the_trap_limit_is_the_build_number_truncated) {
    // With the run's own bonus at zero, get_att gives the base; a bonus of 2.9 - base then brings
    // the total to 2.9 whatever the sample hero has.
    run->m_att_buff_fiexd[game::e_unit_attribute::e_build_num] = 0.0f;
    const float base = hero->m_data->get_att(game::e_unit_attribute::e_build_num);
    run->m_att_buff_fiexd[game::e_unit_attribute::e_build_num] = 2.9f - base;
    // Rounding would give 3. With a limit of 2, one trap leaves room for another and two do not.
    EXPECT_EQ(run->m_trap_limit(), 2);
    run->m_trap_num = 1;
    EXPECT_TRUE(run->can_build());
    run->m_trap_num = 2;
    EXPECT_FALSE(run->can_build());
}

TEST_F(survival_run, the_level_asked_about_last_is_handed_back) {
    std::int32_t before = 0;
    run->m_level = 3;
    // Returns the current level and writes the level of the previous call into `before`. The
    // remembered level moves only when asked, so the first call still reports the starting 1
    // although m_level was set to 3, and the second reports 3.
    EXPECT_EQ(run->get_level2(before), 3);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(run->get_level2(before), 3);
    EXPECT_EQ(before, 3);
}

}  // namespace
}  // namespace hero_test
