// Rules attached to item records: weighted draws, colours, unlock tests and the value list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/data/game_data.h"
#include "game/data/player_progress.h"
#include "game/data/tables/sample_tables.h"

namespace {

using namespace game;

// Tests the logic that item records carry beyond their fields. The first three tests fill a record
// by hand and call its getter; the unlock_rules tests instead use recipes from the loaded sample
// content, because a recipe's unlock depends on rows of another table. This fake varies only the
// chapter and the first-unlock list, and the other getters return fixed values.
struct fake_progress : player_progress {
    std::int32_t chapter = 0;
    std::vector<std::int32_t> unlocked, none;
    std::int32_t main_chapter_id() const override { return chapter; }
    std::int32_t unit_level() const override { return 1; }
    const std::vector<std::int32_t>& mission_complete() const override { return none; }
    const std::vector<std::int32_t>& mission_record() const override { return none; }
    const std::vector<std::int32_t>& first_unlock() const override { return unlocked; }
    const std::vector<std::int32_t>& fashions_id() const override { return none; }
    std::int32_t fashion_progress(std::int32_t) const override { return 0; }
    std::int64_t get_res(std::int32_t) const override { return 0; }
};

TEST(s_t_item_quality, extra_attribute_count_is_drawn_by_weight) {
    engine::world w;  // the draw comes from the world's generator
    s_t_item_quality q;
    // Counts and weights alternate, with a total weight of 100. Draws 0 to 69 give 1, draws 70 to
    // 99 give 2, and 100 lies past the last weight and gives 0.
    q.m_ex_att_num = {1, 70, 2, 30};
    struct draw_case {
        std::int32_t draw, count;
    };
    for (const auto& c : std::vector<draw_case>{{0, 1}, {69, 1}, {70, 2}, {99, 2}, {100, 0}})
        EXPECT_EQ(q.get_ex_att_num(c.draw), c.count) << c.draw;
    // The random form must stay inside the total weight; a draw of 100 would return 0 and fail.
    // The loop checks the range of results, not how often each occurs.
    for (int i = 0; i < 50; ++i) {
        const auto n = q.get_ex_att_num();
        EXPECT_TRUE(n == 1 || n == 2) << n;
    }
    q.m_ex_att_num = {3};
    EXPECT_EQ(q.get_ex_att_num(), 3);  // a single item is the count itself
}

TEST(s_t_color, html_colours_in_their_four_lengths) {
    struct colour_case {
        std::string text;
        glm::vec4 colour;
    };
    // Three or four digits are short forms in which each digit is doubled, so 8 becomes hex 88, or
    // 136, and F80 becomes FF8800. Without an alpha part the colour is opaque. A missing hash, a
    // wrong length, a non-hex digit or an empty text falls back to opaque white.
    const std::vector<colour_case> cases = {
        {"#FF0000", {1, 0, 0, 1}},         {"#00ff0080", {0, 1, 0, 128 / 255.0f}},
        {"#F80", {1, 136 / 255.0f, 0, 1}}, {"#0008", {0, 0, 0, 136 / 255.0f}},
        {"F1EC80", {1, 1, 1, 1}},          {"#12345", {1, 1, 1, 1}},
        {"#GG0000", {1, 1, 1, 1}},         {"", {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        s_t_color colour;
        colour.m_res = c.text;
        const glm::vec4 got = colour.get_color();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.colour[i], 1e-6) << c.text << " channel " << i;
    }
}

TEST(s_t_base, values_read_by_position_and_misses_read_as_zero) {
    s_t_base b;
    b.m_values = {"7", "0.25", "word", "12.125"};
    EXPECT_EQ(b.get_value(2), "word");
    EXPECT_EQ(b.get_value_int(0), 7);
    EXPECT_FLOAT_EQ(b.get_value_float(1), 0.25f);
    EXPECT_DOUBLE_EQ(b.get_value_decimal(3), 12.125);
    // Capturing starts after the valid reads, so the count below covers only the misses.
    engine::log::capture log;
    EXPECT_EQ(b.get_value_int(2), 0);
    EXPECT_EQ(b.get_value(9), "");
    EXPECT_EQ(b.get_value_float(-1), 0.0f);
    // One entry for each miss: a word read as an integer, an index past the end, and a negative
    // index.
    EXPECT_EQ(log.entries().size(), 3u);
}

// The base fixture loads the sample tables in SetUp before each test body runs, and progress
// starts empty each time.
class unlock_rules : public sample_tables {
protected:
    fake_progress progress;
};

TEST_F(unlock_rules, a_forge_recipe_follows_its_first_unlock_row_or_else_the_chapter) {
    const s_t_equip_forge* with_row = data().get_t_equip_forge(5040300);    // first-unlock row 5
    const s_t_equip_forge* by_chapter = data().get_t_equip_forge(5040200);  // unlock id 1
    // A high chapter must not open this recipe, because its first-unlock row takes the place of
    // the chapter test.
    progress.chapter = 5;
    EXPECT_FALSE(with_row->m_unlock(progress));
    progress.unlocked = {5};
    EXPECT_TRUE(with_row->m_unlock(progress));

    progress.chapter = 1;
    EXPECT_FALSE(by_chapter->m_unlock(progress));  // strictly past the unlock id
    progress.chapter = 2;
    EXPECT_TRUE(by_chapter->m_unlock(progress));
}

TEST_F(unlock_rules, a_crafting_recipe_needs_its_first_unlock_row) {
    const s_t_create* bread = data().get_t_create(2100100);
    // Stops the test on a null row, since the following lines read through the pointer.
    ASSERT_NE(bread->m_first_unlock(), nullptr);
    EXPECT_EQ(bread->m_first_unlock()->m_id, 1);
    EXPECT_FALSE(bread->m_unlock(progress));
    progress.unlocked = {1};
    EXPECT_TRUE(bread->m_unlock(progress));
    // The unlock row shows the name of the item it unlocks, found through the item table; the
    // recipe and its item share the id 2100100.
    EXPECT_EQ(bread->m_first_unlock()->m_name(), data().get_t_item(2100100)->m_name);

    s_t_create orphan;
    // No first-unlock row refers to 999, so the recipe stays locked and the log says "missing
    // item: 999".
    orphan.m_id = 999;
    engine::log::capture log;
    EXPECT_FALSE(orphan.m_unlock(progress));
    EXPECT_TRUE(log.contains("缺少物品：999"));
}

}  // namespace
