// Rules attached to the world and shop records beyond the unlock conventions: random picks, goblins
// through their first-unlock rows, every kind of costume progress text, and card icons.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../../engine/core/seeded_random.h"
#include "engine/assets/asset_db.h"
#include "engine/core/world.h"
#include "game/data/enums.h"
#include "game/data/game_data.h"
#include "game/data/player_progress.h"

namespace {

using namespace game;
using ids = std::vector<std::int32_t>;

// Exercises rules that records work out when asked: random text picks, a name found through
// another table, costume progress text and card icons. An in-memory player state replaces a real
// one, so a test sets its fields and hands it to the costume getters. The fixture points the
// world's asset service at a small folder of record assets, and its tests put rows straight into
// the shared game data. Those rows must be in place before the getter that looks them up is
// called.
struct progress : player_progress {
    std::int32_t chapter = 1;
    std::int32_t level = 1;
    ids complete, record, unlocked, fashions;
    std::map<std::int32_t, std::int64_t> res;
    std::map<std::int32_t, std::int32_t> fashion_counts;
    std::int32_t main_chapter_id() const override { return chapter; }
    std::int32_t unit_level() const override { return level; }
    const ids& mission_complete() const override { return complete; }
    const ids& mission_record() const override { return record; }
    const ids& first_unlock() const override { return unlocked; }
    const ids& fashions_id() const override { return fashions; }
    // Uses find because the method is const, and an id without an entry counts as zero, so a test
    // fills in only the counts it needs.
    std::int32_t fashion_progress(std::int32_t id) const override {
        const auto it = fashion_counts.find(id);
        return it == fashion_counts.end() ? 0 : it->second;
    }
    std::int64_t get_res(std::int32_t slot) const override {
        const auto it = res.find(slot);
        return it == res.end() ? 0 : it->second;
    }
};

progress at_level(std::int32_t level) {
    progress p;
    p.level = level;
    return p;
}

TEST(world_rules, an_npc_picks_each_talk_text_and_story_at_random) {
    s_t_npc npc;
    npc.m_talk_des = {"a", "b", "c"};
    npc.m_storys = {"only"};
    engine::world w;
    const engine::testing::seeded_random seeded(7);
    std::set<std::string> talks;
    // With even picks, the chance that 200 draws miss one of three texts is about 3 * (2/3)^200,
    // which is negligible. The set drops repeats, so only which texts came up matters.
    for (int i = 0; i < 200; ++i) {
        talks.insert(npc.m_talk());
        EXPECT_EQ(npc.m_story_id(), "only");
    }
    EXPECT_EQ(talks, (std::set<std::string>{"a", "b", "c"}));
}

class record_rules : public ::testing::Test {
protected:
    // The world member is built anew for each test before this runs, so the asset root is set
    // before a test body asks for an icon.
    void SetUp() override {
        auto& assets = w.service<engine::asset_db>();
        assets.set_builtin_root(std::string(DELVE_TEST_DIR) + "/game/data/fixtures/record_assets");
    }
    game_data& data() { return game_data::instance(); }
    engine::world w;
};

TEST_F(record_rules, a_goblins_first_unlock_row_is_named_after_the_goblin) {
    s_t_goblins goblin;
    goblin.m_name = "Trader goblin";
    data().m_goblins.put(2, goblin);
    s_t_first_unlock row;
    row.m_type = static_cast<std::int32_t>(e_first_unlock_type::Goblin);
    row.m_item_id = 2;
    EXPECT_EQ(row.m_name(), "Trader goblin");
    // No goblin was put under 3, and the name is then empty rather than an error.
    row.m_item_id = 3;
    EXPECT_EQ(row.m_name(), "");
}

TEST_F(record_rules, a_locked_costume_shows_its_coloured_progress) {
    // The same pattern under each id exposes both arguments, the requirement before the equals
    // sign and the coloured progress after it. The three variants are identical, so the result is
    // the same whichever is used.
    for (const char* id :
         {"t_localization_406", "t_localization_407", "t_localization_408", "t_localization_413"})
        data().m_languages_s[id] = {id, {"{0}={1}", "{0}={1}", "{0}={1}"}};
    s_t_unit lich;
    lich.m_name = "Lich";
    data().m_unit.put(100104301, lich);

    struct costume_case {
        e_fashion_unlock_type type;
        std::vector<std::string> values;
        std::string text;
    };
    // For subres_num the values are a resource slot and the amount needed: slot 1 holds 120, so
    // the text reads 120/500 and the slot is not shown. The killunit_id case reads 0/1 although
    // costume 4 has a count of 17.
    const std::vector<costume_case> cases = {
        {e_fashion_unlock_type::level, {"20"}, "20=<color=\"#F1EC80\">12/20</color>"},
        {e_fashion_unlock_type::killunit_id, {"100104301"}, "Lich=<color=\"#F1EC80\">0/1</color>"},
        {e_fashion_unlock_type::subres_num, {"1", "500"}, "500=<color=\"#F1EC80\">120/500</color>"},
        {e_fashion_unlock_type::killunit_num, {"50"}, "50=<color=\"#F1EC80\">17/50</color>"},
    };
    progress p = at_level(12);
    p.res[1] = 120;
    p.fashion_counts[4] = 17;
    for (const auto& c : cases) {
        s_t_fashion costume;
        costume.m_id = 4;
        costume.m_unlock_type = static_cast<std::int32_t>(c.type);
        costume.m_values = c.values;
        EXPECT_EQ(costume.m_des(p), c.text) << static_cast<int>(c.type);
        EXPECT_FALSE(costume.is_unlock(p));
    }
    s_t_fashion unlocked;
    unlocked.m_id = 4;
    unlocked.m_unlock_type = static_cast<std::int32_t>(e_fashion_unlock_type::level);
    unlocked.m_values = {"20"};
    // Owning the costume is enough: the level is still 12, below the 20 asked for, yet it counts
    // as unlocked and has no progress text.
    p.fashions = {4};
    EXPECT_TRUE(unlocked.is_unlock(p));
    EXPECT_EQ(unlocked.m_des(p), "");
}

TEST_F(record_rules, level_cards_show_their_own_icon_or_their_skill_icon_at_the_level) {
    s_t_exp_flop trap;
    trap.m_type = static_cast<std::int32_t>(e_card_type::Trap);
    // Levels count from 1, so level 2 takes the second entry and level 3 runs past the end, which
    // gives no icon.
    trap.m_icon = {"icon/card/notes", "icon/card/tower"};
    EXPECT_TRUE(trap.get_icon(2).has_value());
    EXPECT_FALSE(trap.get_icon(1).has_value());  // not a texture
    EXPECT_FALSE(trap.get_icon(3).has_value());

    s_t_skill charge;
    charge.m_icon = "icon/skill/charge";
    data().m_skill.put(10000302, charge);
    s_t_exp_flop skill_card;
    skill_card.m_type = static_cast<std::int32_t>(e_card_type::Skill);
    // The level is added to this base id: 10000300 + 2 finds the row put above, while level 1
    // looks for 10000301.
    skill_card.m_skill_id = 10000300;
    EXPECT_TRUE(skill_card.get_icon(2).has_value());
    EXPECT_FALSE(skill_card.get_icon(1).has_value());  // no row at that level
    skill_card.m_type = static_cast<std::int32_t>(e_card_type::FillSkill);
    skill_card.m_skill_id = 10000302;  // a filler's skill is taken at level 0
    // Adding the level would look for 10000307, which has no row, so an icon here shows that the 5
    // is ignored.
    EXPECT_TRUE(skill_card.get_icon(5).has_value());
}

}  // namespace
