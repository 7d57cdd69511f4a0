// The shop, economy and survival tables: records of the sample content, the getters' rules, and
// the table rules that fail a malformed table.
#include "game/data/tables/shop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/data/constants.h"
#include "game/data/content_check.h"
#include "game/data/game_data.h"
#include "game/data/tables/sample_tables.h"
#include "game/data/tables/table_texts.h"

namespace {

using namespace game;
using ids = std::vector<std::int32_t>;
using texts = std::vector<std::string>;

using shop_tables = sample_tables;

// Covers the shop, economy and survival tables in three ways. The shop_tables tests reuse the
// sample fixture, which loads the sample content first, and then check getters, known rows and the
// references between tables. The shop_table_rows tests parse literal tables to fix how cells are
// split and translated. The last test runs fixtures through the content check and expects the
// first problem of each. A change to the sample content can therefore break the first group
// without a change in code.
TEST_F(shop_tables, vip_levels_start_at_zero_and_the_highest_is_the_maximum) {
    const s_t_vip* first = data().get_t_vip(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_bag, 30);
    EXPECT_EQ(first->m_stamina, 100);
    EXPECT_TRUE(first->m_reward_id.empty());
    EXPECT_TRUE(first->m_add_des.empty());  // its text is "0"
    EXPECT_EQ(first->m_des.size(), 2u);
    EXPECT_EQ(data().get_t_vip(1)->m_add_des, (texts{"Bag\u00A0+5", "Challenges\u00A0+1"}));
    // The reward list is split into two parallel lists, so position i of the ids belongs to
    // position i of the counts: 50 of the first and 1000 of the second.
    EXPECT_EQ(data().get_t_vip(1)->m_reward_id, (ids{Constants::DiamondId, Constants::GoldId}));
    EXPECT_EQ(data().get_t_vip(1)->m_reward_num, (ids{50, 1000}));
    ASSERT_NE(data().get_max_t_vip(), nullptr);
    // Levels start at 0, so the highest level equals the row count minus one only while the levels
    // have no gap.
    EXPECT_EQ(data().get_max_t_vip()->m_vip, static_cast<std::int32_t>(data().m_vip.size()) - 1);
    // An unknown level gives null; there is no fallback to the highest row as there is for prices.
    EXPECT_EQ(data().get_t_vip(99), nullptr);
}

TEST_F(shop_tables, a_purchase_count_past_the_price_table_uses_its_highest_row) {
    EXPECT_EQ(data().get_t_price(3)->m_num, 3);
    EXPECT_EQ(data().get_t_price(3)->m_stamina_price, 60);
    // No row exists for 1000 purchases, so the row with the highest count, 10, sets the price.
    EXPECT_EQ(data().get_t_price(1000)->m_num, 10);
}

TEST_F(shop_tables, list_getters_give_the_first_matching_row) {
    const s_t_shop* gold = data().get_t_shop(Constants::GoldId);
    ASSERT_NE(gold, nullptr);
    EXPECT_FLOAT_EQ(gold->num, 1.5f);
    EXPECT_EQ(gold->exchange, Constants::DiamondId);
    EXPECT_EQ(data().get_t_shop(Constants::IronId), nullptr);  // sold only in the daily shop
    EXPECT_EQ(data().m_shop_re.front().item, Constants::IronId);

    // Gift values stay one flat list of texts, not split into ids and counts as the VIP rewards
    // are.
    EXPECT_EQ(data().get_t_gift(4)->m_values, (texts{"2000400", "50", "1000100", "1000"}));
    EXPECT_EQ(data().get_t_skill_book(1)->m_pos, glm::vec2(-120, 80));
    EXPECT_EQ(data().get_t_skill_book(2)->m_att_type, (ids{3, 5}));
    EXPECT_EQ(data().get_t_skill_book(2)->m_att_value, (std::vector<float>{10, 5}));
    // A book may grant attributes without any skill, so an empty skill list is valid data.
    EXPECT_TRUE(data().get_t_skill_book(2)->m_skill_id.empty());
    EXPECT_EQ(data().get_t_skill_book(3)->m_skill_level, ids{2});
    EXPECT_NE(data().get_t_shop_card(30700), nullptr);  // the first-ever card deal
    EXPECT_EQ(data().get_t_exp_flop(100)->m_skill_id, 10000401);
    EXPECT_EQ(data().get_t_gift(99), nullptr);
    EXPECT_EQ(data().get_t_exp_flop(99), nullptr);
}

TEST_F(shop_tables, survival_and_costume_rows_the_start_up_and_the_runs_need) {
    // The assertions that stop the test guard the reads just after them, which go through the
    // pointer or the optional.
    ASSERT_NE(data().get_t_fashion(1), nullptr);  // the costume a new profile wears
    EXPECT_EQ(data().get_t_fashion(1)->m_values, texts{"1"});
    ASSERT_TRUE(data().m_t_first_charge.has_value());
    EXPECT_EQ(data().m_t_first_charge->m_reward_id.size(), 3u);
    // Each survival level from 1 to 5 must have its own row, with two recovery values: the
    // hit-point and mana fractions.
    for (std::int32_t level = 1; level <= 5; ++level) {
        const s_t_exp_part* part = data().get_t_exp_part(level);
        ASSERT_NE(part, nullptr) << level;
        EXPECT_EQ(part->m_recover.size(), 2u);
    }
    for (std::int32_t num = 1; num <= 12; ++num) EXPECT_NE(data().get_t_shop_card_pro(num), nullptr) << num;
    // Every goblin has its first-unlock row, so none is locked for want of one.
    for (const s_t_goblins& goblin : data().m_goblins) {
        // Both type and item id must match, because the table also holds rows of other types and
        // an id alone would not show that the row is for a goblin.
        const bool has_row = std::any_of(
            data().m_first_unlock.begin(), data().m_first_unlock.end(), [&](const s_t_first_unlock& f) {
                return f.m_type == static_cast<std::int32_t>(e_first_unlock_type::Goblin) &&
                       f.m_item_id == goblin.m_id;
            });
        EXPECT_TRUE(has_row) << goblin.m_id;
    }
    // Each shop row refers to its goods by item id, so an id without an item row would leave an
    // offer with nothing to sell.
    for (const s_t_shop& row : data().m_shop) EXPECT_NE(data().get_t_item(row.item), nullptr) << row.ID;
    for (const s_t_shop_re& row : data().m_shop_re) EXPECT_NE(data().get_t_item(row.item), nullptr) << row.ID;
}

TEST_F(shop_tables, survival_cards_point_at_their_skills_traps_and_items) {
    // Generic, because the shop cards and the level-up cards are different records that both store
    // the type as a plain integer.
    auto is = [](const auto& card, e_card_type type) {
        return card.m_type == static_cast<std::int32_t>(type);
    };
    // A trap card names the first-unlock row of its build item.
    auto trap_exists = [&](std::int32_t first_unlock) {
        // The link takes two steps: the card names a first-unlock row, and that row names the
        // item. The row is tested before it is read, so a broken first step counts as a missing
        // trap.
        const s_t_first_unlock* row = data().get_t_first_unlock(first_unlock);
        return row && data().get_t_item(row->m_item_id) != nullptr;
    };
    for (const s_t_shop_card& card : data().m_shop_card) {
        // The same field means different things by type: a first-unlock id for a trap, otherwise a
        // skill id to which the quality is added to form the skill table's key.
        if (is(card, e_card_type::Trap))
            EXPECT_TRUE(trap_exists(card.m_skill)) << card.m_id;
        else  // skills are given or released at the card's quality
            EXPECT_NE(data().get_t_skill(card.m_skill + card.m_quality), nullptr) << card.m_id;
    }
    // The highest level is taken from the survival level rows, so adding a level there extends the
    // skill check below without an edit here.
    std::int32_t top_level = 0;
    for (const s_t_exp_part& part : data().m_exp_part) top_level = std::max(top_level, part.m_stars);
    for (const s_t_exp_flop& card : data().m_exp_flop) {
        if (is(card, e_card_type::Skill) || is(card, e_card_type::Buff)) {
            // The card stores the skill id without its level. With an id of 10000300, level 2
            // looks up key 10000302, and a gap at one level would fail with that level in the
            // message.
            for (std::int32_t level = 1; level <= top_level; ++level)
                EXPECT_NE(data().get_t_skill(card.m_skill_id + level), nullptr) << card.m_id << " " << level;
        } else if (is(card, e_card_type::Trap)) {
            EXPECT_TRUE(trap_exists(card.m_skill_id)) << card.m_id;
        } else if (is(card, e_card_type::FillSkill)) {
            EXPECT_NE(data().get_t_skill(card.m_skill_id), nullptr) << card.m_id;  // released at level 0
        } else if (is(card, e_card_type::FillItem)) {
            // For this type the field holds an item id, so it is looked up in the item table
            // rather than among the skills.
            EXPECT_NE(data().get_t_item(card.m_skill_id), nullptr) << card.m_id;
        }
    }
    // The level-up deal needs filler cards of both kinds.
    EXPECT_TRUE(std::any_of(data().m_exp_flop.begin(), data().m_exp_flop.end(),
                            [&](const s_t_exp_flop& c) { return is(c, e_card_type::FillSkill); }));
    EXPECT_TRUE(std::any_of(data().m_exp_flop.begin(), data().m_exp_flop.end(),
                            [&](const s_t_exp_flop& c) { return is(c, e_card_type::FillItem); }));
}

TEST(shop_table_rows, vip_texts_are_lines_without_the_zero_lines) {
    const std::string text =
        "vip,exp,bag,warehouse,stamina,collection,quick,resonance,stamina_num,resource,shop_ref,reborn_num,"
        "goblins,quick_time,reward,a,add_des,b,des,challenge_num\n"
        "1,300,35,50,110,3,2,1,4,4,3,2,3,600,vip_reward,,vip_add,,vip_des,3\n";
    // The reward and description cells hold language keys. Each key is replaced by its text before
    // the text is split at the bars, so "A|0|B" becomes two lines once the "0" part is dropped,
    // and a text of just "0" leaves no lines.
    const auto rows = table_texts::rows_of<s_t_vip>(
        text, {{"vip_reward", "2000400|50"}, {"vip_add", "A|0|B"}, {"vip_des", "0"}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].m_add_des, (texts{"A", "B"}));
    EXPECT_TRUE(rows[0].m_des.empty());
    // The reward cell may name a text that holds the reward list.
    EXPECT_EQ(rows[0].m_reward_id, ids{Constants::DiamondId});
    EXPECT_EQ(rows[0].m_reward_num, ids{50});
    // Quick and resonance are neighbouring columns with different values, and the challenge count
    // is the last column, so a shifted column index would show here.
    EXPECT_EQ(rows[0].m_quick, 2);
    EXPECT_EQ(rows[0].m_resonance, 1);
    EXPECT_EQ(rows[0].m_challenge_num, 3);
}

TEST(shop_table_rows, a_level_card_description_ending_with_a_bar_has_no_empty_last_line) {
    const std::string text =
        "id,type,skill_id,a,name,b,des,icon,item_des,values\n"
        "1,1,10000300,,name_1|name_2,,flop_des,,item_1|item_2,\n";
    // Two orders of work meet in this row. The description cell is one key whose text is split
    // afterwards, while the name and item cells are split first and each part is looked up alone.
    // A part without a text, such as name_2, stays as written.
    const auto rows = table_texts::rows_of<s_t_exp_flop>(
        text, {{"flop_des", "level 1|level 2|"}, {"name_1", "Charge"}, {"item_2", "Charge 2"}});
    ASSERT_EQ(rows.size(), 1u);
    // The closing bar would otherwise produce a third, empty line, which would count as the text
    // for level 3.
    EXPECT_EQ(rows[0].m_des, (texts{"level 1", "level 2"}));
    EXPECT_EQ(rows[0].m_name, (texts{"Charge", "name_2"}));
    EXPECT_EQ(rows[0].m_item_des, (texts{"item_1", "Charge 2"}));
    EXPECT_TRUE(rows[0].m_icon.empty());
}

TEST(shop_table_rows, highest_rows_are_found_whatever_the_row_order) {
    // In both tables the highest key stands in the middle row, 3 for prices and 2 for VIP levels,
    // so neither the first nor the last row read is the right answer.
    auto loader = table_texts::loader_of(
        {{"config/t_price", "num,a,b,c,d,e,f\n1,10,0,0,0,0,0\n3,30,0,0,0,0,0\n2,20,0,0,0,0,0\n"},
         {"config/t_vip",
          "vip,exp,bag,warehouse,stamina,collection,quick,resonance,stamina_num,resource,shop_ref,reborn_num,"
          "goblins,quick_time,reward,a,add_des,b,des,challenge_num\n"
          "0,1,1,1,1,1,1,1,1,1,1,1,1,1,,,0,,0,1\n2,1,1,1,1,1,1,1,1,1,1,1,1,1,,,0,,0,1\n"
          "1,1,1,1,1,1,1,1,1,1,1,1,1,1,,,0,,0,1\n"}});
    // The tables are used on their own, without a world or game data, and are queried first while
    // still empty.
    game_tables tables;
    EXPECT_EQ(tables.get_t_price(1), nullptr);  // an empty table has no row to fall back on
    EXPECT_EQ(tables.get_max_t_vip(), nullptr);
    // The getters must work after dict alone, with no other preparation step between filling the
    // tables and asking for the highest row.
    loader.dict("config/t_price", tables.m_price, key_int(0));
    loader.dict("config/t_vip", tables.m_vip, key_int(0));
    EXPECT_EQ(tables.get_t_price(2)->m_shop_price, 20);
    // Four is past the highest row, so the answer is the row for 3, although the row for 2 was
    // read last.
    EXPECT_EQ(tables.get_t_price(4)->m_num, 3);
    EXPECT_EQ(tables.get_max_t_vip()->m_vip, 2);
}

TEST(shop_content_check, malformed_shop_tables_fail_at_their_cell) {
    table_texts::expect_first_problems({
        {"vip_reward",
         "config/t_vip row 1 column 14 (line 2): a reward list needs id and count pairs, not 3 items"},
        {"skill_book_pos",
         "config/t_skill_book row 1 column 5 (line 2): needs the x|y position of the book, has 1 items"},
        {"skill_book_att_pairs",
         "config/t_skill_book row 1 column 10 (line 2): a pair list needs an even number of items, not 3"},
        {"skill_book_skill_pairs",
         "config/t_skill_book row 1 column 11 (line 2): a pair list needs an even number of items, not 3"},
        {"repeated_fashion", "config/t_fashion row 2 (line 3): repeated key 1, first on line 2"},
        {"repeated_card_count", "config/t_shop_card_pro row 3 (line 4): repeated key 2, first on line 3"},
        {"repeated_survival_level", "config/t_exp_part row 2 (line 3): repeated key 1, first on line 2"},
        {"survival_recover",
         "config/t_exp_part row 2 column 3 (line 3): needs the hit-point and mana fractions, has 1 items"},
        {"card_weights",
         "config/t_shop_card_pro row 1 column 2 (line 2): needs card type and weight pairs, not 3 items"},
    });
}

}  // namespace
