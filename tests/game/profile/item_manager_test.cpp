// The item factory: tier picks of drop groups, resource amounts, pickups.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game/profile/item_drop.h"
#include "profile_world.h"

namespace {

using namespace profile_test;

// The log capture is declared before the world, so it is built first and destroyed last and can
// hear what the world logs while it is set up and torn down.
class item_factory : public ::testing::Test {
protected:
    // Appends to whatever rows the table already holds, so a test needs a group number of its own
    // to know the whole group.
    void drop_rows(std::int32_t group, std::vector<std::pair<float, std::int32_t>> rows) {
        for (auto [pro, id] : rows) {
            game::s_t_drop d;
            d.m_id = group;
            d.m_pro = pro;
            d.m_res_id = id;
            w.data().m_drops.push_back(d);
        }
    }

    engine::log::capture log;
    profile_world w;
};

// A draw of 0.051 passes over 0.05 and stops at 0.3; as 0.3f and 0.30f are the same float, wood
// and bandage share that tier. In group 51 a draw of 0.9 finds no threshold and gives nothing.
TEST_F(item_factory, a_draw_falls_into_the_smallest_threshold_at_least_as_large) {
    // (0.05 A) (0.3 B) (0.30 C) (1 D), and a group without a row at 1.
    drop_rows(50, {{0.05f, bread}, {0.3f, wood}, {0.30f, bandage}, {1.0f, gold}});
    drop_rows(51, {{0.2f, bread}, {0.5f, 424242}});
    struct tier_case {
        std::int32_t group;
        float r;
        std::set<std::int32_t> possible;  // empty: nothing
    };
    const std::vector<tier_case> cases = {
        {50, 0.0f, {bread}},
        {50, 0.05f, {bread}},
        {50, 0.051f, {wood, bandage}},
        {50, 0.3f, {wood, bandage}},
        {50, 0.31f, {gold}},
        {50, 1.0f, {gold}},
        {51, 0.1f, {bread}},
        {51, 0.4f, {}},  // the tier's only item is not in the table
        {51, 0.9f, {}},
        {52, 0.5f, {}},  // no threshold at least r; no such group
    };
    for (const auto& c : cases) {
        std::set<std::int32_t> seen;
        // One pick shows one item, so the pick is repeated until a tier shared by two items has
        // shown both.
        for (int i = 0; i < 40; ++i)
            if (const game::s_t_item* row = game::item_manager::pick_tier(c.group, c.r))
                seen.insert(row->m_id);
        EXPECT_EQ(seen, c.possible) << "group " << c.group << " r " << c.r;
    }
}

// In a suite of its own, because GoogleTest does not let TEST and TEST_F share a suite name.
TEST(item_factory_runes, the_heros_wealth_rune_divides_the_draw_by_its_factor) {
    engine::log::capture log;
    profile_world w;
    game::s_t_gune wealth;
    wealth.m_id = 90;
    wealth.m_type = 10;
    wealth.m_role = 1;  // a player rune, unlocked with nothing worn
    wealth.m_values = {"2"};
    w.data().m_gunes.push_back(wealth);
    // Called after the rune row is in the table, so the hero is made with it present.
    w.make_hero();
    for (auto [pro, id] : {std::pair{0.05f, bread}, {1.0f, gold}}) {
        game::s_t_drop d;
        d.m_id = 70, d.m_pro = pro, d.m_res_id = id;
        w.data().m_drops.push_back(d);
    }
    // With factor 2 a draw r counts as r / 2, which is at most 0.05 for r up to 0.1: one draw in
    // ten. Over 4000 draws the standard deviation is about 0.005, so 0.02 is a margin of four, and
    // the range 0.08 to 0.12 still excludes the plain 0.05.
    int low = 0;
    // The result is used without a null check, which relies on the group's row at 1 catching every
    // draw above the first tier.
    for (int i = 0; i < 4000; ++i) low += w.items->drop_item(70)->m_id == bread;
    EXPECT_NEAR(low / 4000.0, 0.10, 0.02) << "the 0.05 tier is reached for every draw up to 0.1";
    EXPECT_TRUE(log.contains("敛财 "));
    low = 0;
    for (int i = 0; i < 4000; ++i) low += w.items->open_chest(70)->m_id == bread;
    EXPECT_NEAR(low / 4000.0, 0.05, 0.015) << "chests take no rune bonus";
}

TEST_F(item_factory, a_gold_drop_grows_with_the_value) {
    auto& data = w.data();
    data.m_const["Gold_base"] = 5;
    data.m_const["Gold_standard_rate"] = 1.5f;
    data.m_items.find(gold)->m_values = {"1", "2"};
    EXPECT_EQ(w.items->drop_res(gold, 10)->m_num, 35);
    // Other slots take the row's second value as the count.
    data.m_items.find(diamond)->m_values = {"3", "4"};
    EXPECT_EQ(w.items->drop_res(diamond, 10)->m_num, 4);
    // Far past the int range the count stops at its top instead of being undefined.
    EXPECT_EQ(w.items->drop_res(gold, 3e38f)->m_num, std::numeric_limits<std::int32_t>::max());
}

TEST_F(item_factory, an_unknown_id_or_an_empty_chest_group_gives_no_item) {
    EXPECT_EQ(w.items->create_item(424242), nullptr);
    EXPECT_TRUE(log.contains("create_item: no item row 424242"));
    EXPECT_EQ(w.items->create_random_item(999), nullptr);
    EXPECT_TRUE(log.contains("chest group 999 gives no item"));
    EXPECT_EQ(w.items->create_random_item(game::e_item_slot::e_item_slot_head, 7), nullptr);
    auto helm = w.items->create_random_item(game::e_item_slot::e_item_slot_head, 1);
    // Checked against one id, so the sample table must offer just this helmet for the head slot
    // and 1; a second match would make the result random.
    ASSERT_NE(helm, nullptr);
    EXPECT_EQ(helm->id(), worn_helm);
}

TEST_F(item_factory, an_item_put_on_the_ground_plays_its_remove_sound) {
    w.make_hero();
    w.items->create_drop(glm::vec3(1, 0, 1), w.make(iron), false);
    bool played = false;
    // Any source on the root may hold the clip, so the results are joined with "or" and other
    // sounds do no harm.
    for (const auto* s : w.root->owner().get_components<engine::audio_source>())
        played = played || s->m_clip == "sound/item/iron_remove";
    EXPECT_TRUE(played);
}

TEST_F(item_factory, pickups_carry_their_item_and_are_forgotten_when_they_go) {
    w.make_hero();
    auto sword = w.make(worn_sword);
    w.items->create_drop(glm::vec3(3, 0, 4), sword, false);
    ASSERT_EQ(w.items->m_drops.size(), 1u);
    engine::object* pickup = w.items->m_drops.front().get();
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->get_component<game::item_drop>()->m_item, sword);
    // The pickup lies at (3, 0, 4), which is exactly 5 from the origin.
    EXPECT_EQ(w.items->has_drop(glm::vec3(0, 0, 0), 5.0f), nullptr) << "strictly nearer than the distance";
    EXPECT_EQ(w.items->has_drop(glm::vec3(0, 0, 0), 5.01f), pickup);
    // Removing it and then its own destroy hook asking again is harmless.
    w.items->remove_drop(pickup);
    w.items->remove_drop(pickup);
    w.g.frames(1);
    EXPECT_TRUE(w.items->m_drops.empty());

    // A drop group's pickup of survival coins carries the row's first value.
    game::s_t_item coins = *w.data().get_t_item(bread);
    // Works on a copy of the bread row under a new id, so bread itself stays as it was.
    coins.m_id = 9016;
    coins.m_type = 16;
    coins.m_values = {"3"};
    w.data().m_items.put(coins.m_id, coins);
    drop_rows(60, {{1.0f, 9016}});
    w.items->create_drop(glm::vec3(0), 60, 1.0f);
    ASSERT_EQ(w.items->m_drops.size(), 1u);
    // The 3 is the text "3" of m_values, read as a number.
    EXPECT_EQ(w.items->m_drops.front()->get_component<game::item_drop>()->m_item->m_num, 3);
}

}  // namespace
