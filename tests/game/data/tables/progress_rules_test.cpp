// Rules of the world, progress and shop records against the player's progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/data/game_data.h"
#include "game/data/player_progress.h"
#include "game/data/rich_text.h"

namespace {

using namespace game;

// Checks rules that compare a table record with the player's progress: unlock tests, mission
// state, per-level texts, card families and costume descriptions. Each rule receives the progress
// as an argument, and this fake returns its public fields, so a test changes one field and asks
// the same record again. The list getters return references to those fields, so an assignment
// shows at the next call. Rules that need other rows find them in the world's game data, which the
// with_game_data tests must fill before calling the rule.
struct fake_progress : player_progress {
    std::int32_t chapter = 0, level = 1, costume_kills = 0;
    std::int64_t res = 0;
    std::vector<std::int32_t> complete, record, unlocked, fashions;
    std::int32_t main_chapter_id() const override { return chapter; }
    std::int32_t unit_level() const override { return level; }
    const std::vector<std::int32_t>& mission_complete() const override { return complete; }
    const std::vector<std::int32_t>& mission_record() const override { return record; }
    const std::vector<std::int32_t>& first_unlock() const override { return unlocked; }
    const std::vector<std::int32_t>& fashions_id() const override { return fashions; }
    // The argument is ignored, so the same count answers for whatever is asked.
    std::int32_t fashion_progress(std::int32_t) const override { return costume_kills; }
    std::int64_t get_res(std::int32_t) const override { return res; }
};

TEST(unlock_conventions, chapter_unlock_and_main_chapter_tests_at_their_edges) {
    s_t_chapter chapter;
    chapter.m_unlock = 3;
    s_t_unlock by_chapter, by_level, other;
    by_chapter.m_type = 1;
    by_chapter.m_value = 3;
    by_chapter.m_tip = "clear chapter 3";
    by_level.m_type = 2;
    by_level.m_value = 5;
    other.m_type = 5;
    // The type numbers run the other way round from s_t_unlock: here 1 tests the level and 2 the
    // chapter. The chapter test also differs, since chapter 3 satisfies a parameter of 3 here but
    // not a value of 3 in s_t_unlock.
    s_t_main_chapter main_by_level, main_by_chapter, main_always;
    main_by_level.m_unlock_type = 1;
    main_by_level.m_unlock_parm = 5;
    main_by_chapter.m_unlock_type = 2;
    main_by_chapter.m_unlock_parm = 3;

    struct progress_case {
        std::int32_t chapter, level;
        bool chapter_open, unlock_chapter, unlock_level, main_level, main_chapter;
    };
    // All limits are chapter 3 or level 5, so the first two rows stand just below and just on or
    // past each edge. The third has a high level and a low chapter, which would expose a rule that
    // reads the wrong one.
    const std::vector<progress_case> cases = {
        {3, 4, false, false, false, false, true},  // "past" is strict, "at least" is not
        {4, 5, true, true, true, true, true},
        {2, 6, false, false, true, true, false},
    };
    for (const auto& c : cases) {
        fake_progress p;
        p.chapter = c.chapter;
        p.level = c.level;
        EXPECT_EQ(chapter.is_unlock(p), c.chapter_open) << c.chapter;
        EXPECT_EQ(by_chapter.m_unlock(p), c.unlock_chapter) << c.chapter;
        EXPECT_EQ(by_level.m_unlock(p), c.unlock_level) << c.level;
        EXPECT_EQ(main_by_level.m_unlock(p), c.main_level) << c.level;
        EXPECT_EQ(main_by_chapter.m_unlock(p), c.main_chapter) << c.chapter;
        // Type 5 stays locked at all three progress points, while the untouched default type of a
        // main chapter is open.
        EXPECT_FALSE(other.m_unlock(p));
        EXPECT_TRUE(main_always.m_unlock(p));
    }
    // A default fake is at chapter 0, so the record is locked and its tip is copied to the caller.
    fake_progress p;
    std::string tip;
    EXPECT_FALSE(by_chapter.is_unlock(p, tip));
    EXPECT_EQ(tip, "clear chapter 3");
}

TEST(unlock_conventions, a_mission_needs_its_condition_and_its_pre_mission) {
    s_t_mission by_level;
    by_level.m_id = 7;
    // The pair is condition type and value: type 1 needs at least level 5, and type 2 below needs
    // a chapter strictly past its value, so 2 opens at chapter 3.
    by_level.m_unlcok = {1, 5};
    by_level.m_pre_mission = 3;
    s_t_mission by_chapter;
    by_chapter.m_unlcok = {2, 2};

    fake_progress p;
    p.level = 5;
    EXPECT_FALSE(by_level.is_unlock(p));  // pre-mission 3 not done
    p.record = {3};
    EXPECT_TRUE(by_level.is_unlock(p));
    // The record is emptied first so that the completed list alone has to satisfy the pre-mission.
    p.record.clear();
    p.complete = {3};
    EXPECT_TRUE(by_level.is_unlock(p));
    // The pre-mission is still done, so only the level, 4 against 5, can lock it again.
    p.level = 4;
    EXPECT_FALSE(by_level.is_unlock(p));

    p.chapter = 2;
    EXPECT_FALSE(by_chapter.is_unlock(p));
    p.chapter = 3;
    EXPECT_TRUE(by_chapter.is_unlock(p));

    EXPECT_FALSE(by_level.has_get(p));
    // The mission's own id in the record makes has_get true but not has_complete. The two states
    // come from different lists, although a pre-mission accepts either.
    p.record = {7};
    EXPECT_TRUE(by_level.has_get(p));
    EXPECT_FALSE(by_level.has_complete(p));
}

// Levels count from 1, so level 2 reads the second entry of a list.
TEST(exp_flop, per_level_texts) {
    s_t_exp_flop card;
    card.m_name = {"only"};
    card.m_des = {"one", "two"};
    EXPECT_EQ(card.get_name(3), "only");  // a single name serves every level
    card.m_name = {"first", "second"};
    EXPECT_EQ(card.get_name(2), "second");
    EXPECT_EQ(card.get_des(1), "one");
    EXPECT_EQ(card.get_des(3), "");  // past the list: nothing rather than a crash
    EXPECT_EQ(card.get_item_des(1), "");
}

// GoogleTest constructs the fixture anew for each test, so each gets its own world. The records
// take no tables as arguments; they look up related rows through the shared game data instance.
class with_game_data : public ::testing::Test {
protected:
    game_data& data() { return game_data::instance(); }
    engine::world w;
};

TEST_F(with_game_data, a_card_family_gives_its_highest_quality_in_any_order) {
    auto card = [](std::int32_t id, std::int32_t uid, std::int32_t quality) {
        s_t_shop_card c;
        c.m_id = id;
        c.m_uid = uid;
        c.m_quality = quality;
        return c;
    };
    // Cards with the same m_uid form a family. The best quality, 3, stands in the middle of family
    // 10, so taking the first or last match would give 1 or 2.
    data().m_shop_card = {card(1, 10, 1), card(2, 10, 3), card(3, 10, 2), card(4, 20, 1)};
    for (const s_t_shop_card& c : data().m_shop_card)
        EXPECT_EQ(c.m_quality_max(), c.m_uid == 10 ? 3 : 1) << c.m_id;
}

TEST_F(with_game_data, a_goblin_without_a_first_unlock_row_is_locked_and_logged) {
    s_t_first_unlock row;
    row.m_id = 9;
    row.m_type = static_cast<std::int32_t>(e_first_unlock_type::Goblin);
    row.m_item_id = 2;
    // The row links two numbers: m_item_id 2 matches the goblin, while the row's own id, 9, is
    // what the player's unlocked list must contain.
    data().m_first_unlock.put(9, row);
    s_t_goblins listed, missing;
    listed.m_id = 2;
    missing.m_id = 3;
    fake_progress p;
    EXPECT_FALSE(listed.m_unlock(p));
    p.unlocked = {9};
    EXPECT_TRUE(listed.m_unlock(p));
    engine::log::capture log;
    EXPECT_FALSE(missing.m_unlock(p));
    // The logged text says "missing item: 3" and carries the goblin's id, not a row id, as there
    // is no row to name.
    EXPECT_TRUE(log.contains("缺少物品：3"));
}

TEST_F(with_game_data, a_costume_shows_its_unlock_progress_until_unlocked) {
    // The content root must be set before load_txt, and the load is needed because the description
    // uses a localized format text.
    w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
    std::string error;
    ASSERT_TRUE(data().load_txt(error)) << error;
    s_t_fashion kills;
    kills.m_id = 5;
    kills.m_unlock_type = static_cast<std::int32_t>(e_fashion_unlock_type::killunit_num);
    kills.m_values = {"50"};
    fake_progress p;
    p.costume_kills = 12;
    // "t_localization_408" is "{0}: {1}" in English.
    EXPECT_EQ(kills.m_des(p), "50:\u00a0" + game::rich_text_color("12/50", "F1EC80"));
    p.fashions = {5};
    EXPECT_EQ(kills.m_des(p), "");

    s_t_fashion other;
    other.m_unlock_type = 9;
    // This progress owns no costume, so the empty text comes from the unlock type having no
    // description, not from the costume being unlocked.
    EXPECT_EQ(other.m_des(fake_progress{}), "");
}

TEST(rich_text, colour_tag_names_the_code_in_quotes) {
    EXPECT_EQ(game::rich_text_color("12", "ff0000"), "<color=\"#ff0000\">12</color>");
}

}  // namespace
