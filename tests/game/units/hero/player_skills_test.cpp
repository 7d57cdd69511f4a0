// The profile's skills: grants at higher and lower levels, the four skill buttons, the saved
// order restored at start and skill books.
#include <gtest/gtest.h>

#include "game/profile/progress_world.h"
#include "game/combat/skill.h"
#include "game/combat/skill_book.h"
#include "game/combat/skill_manager.h"
#include "game/data/tables/shop.h"
#include "game/units/core/unit_data.h"

namespace {

using namespace profile_test;

constexpr std::int32_t whirlwind = 10000200;
constexpr std::int32_t slot_skills[] = {10000200, 10000300, 10000400, 10000500, 10000600};

class hero_skills : public ::testing::Test {
protected:
    // Clears the hero's skills and the recorded messages after the world is built, so counts and
    // list positions start from zero.
    void SetUp() override {
        hero().m_skills.clear();
        t.bus.types.clear();
    }
    game::unit_data& hero() { return t.w.hero(); }
    void grant(std::int32_t id, std::int32_t level) { t.p().add_skill(game::skill_manager::create_skill(id, level), false); }
    // Pairs each skill's id with its m_use flag in list order, so one comparison checks both
    // position and button.
    std::vector<std::pair<std::int32_t, bool>> order() {
        std::vector<std::pair<std::int32_t, bool>> out;
        for (const auto& s : hero().m_skills) out.emplace_back(s->m_id, s->m_use);
        return out;
    }

    // Declared before t, so the capture begins before the world is built and ends after it is
    // gone.
    engine::log::capture log;
    progress_world t;
};

TEST_F(hero_skills, a_grant_replaces_a_lower_level_in_place_and_leaves_a_higher_one) {
    grant(10000300, 1);
    grant(whirlwind, 2);
    t.w.g.frames(1);
    EXPECT_EQ(t.bus.count("add_skill"), 2);
    EXPECT_EQ(t.bus.count("restart_ui_skill"), 2);
    t.bus.types.clear();
    // Level 2 is held at this point: 1 is lower and 2 is equal, so neither grant may send
    // add_skill.
    grant(whirlwind, 1);
    grant(whirlwind, 2);
    t.w.g.frames(1);
    EXPECT_EQ(t.bus.count("add_skill"), 0) << "the same or a lower level changes nothing";
    grant(whirlwind, 3);
    // Whirlwind was granted second and is still at index 1, now with level 3, so the list neither
    // grew nor changed order.
    ASSERT_EQ(hero().m_skills.size(), 2u);
    EXPECT_EQ(hero().m_skills[1]->m_id, whirlwind);
    EXPECT_EQ(hero().m_skills[1]->get_level(), 3);
    EXPECT_EQ(hero().m_skills[1]->m_release.get(), t.w.profile->m_unit.get());
}

TEST_F(hero_skills, four_skills_take_the_buttons_and_a_fifth_waits) {
    for (std::int32_t id : slot_skills) grant(id, 1);
    EXPECT_EQ(order(), (std::vector<std::pair<std::int32_t, bool>>{
                           {10000200, true}, {10000300, true}, {10000400, true}, {10000500, true}, {10000600, false}}));
}

TEST_F(hero_skills, the_saved_order_puts_the_named_skills_last_the_first_three_in_use) {
    for (std::int32_t id : slot_skills) grant(id, 1);
    // The entry "oops" is skipped with a log line and the five ids keep the saved order. 10000600,
    // 10000200 and 10000500 end up in use; 10000300 and 10000400 do not.
    t.w.g.store.set_string("skills", "10000600|10000200|oops|10000500|10000300|10000400|");
    t.p().init_equip_skill();
    EXPECT_EQ(order(), (std::vector<std::pair<std::int32_t, bool>>{
                           {10000600, true}, {10000200, true}, {10000500, true}, {10000300, false}, {10000400, false}}));
    EXPECT_TRUE(log.contains("'oops' in \"skills\" is not a skill id; skipped"));
}

TEST_F(hero_skills, a_book_is_learned_once_with_its_skill) {
    const game::s_t_skill_book* book = t.w.data().get_t_skill_book(3);
    ASSERT_NE(book, nullptr);
    t.p().add_skill_book(*book, false);
    // The repeat must add neither a second book nor a second copy of its skill.
    t.p().add_skill_book(*book, false);
    EXPECT_EQ(hero().m_skill_books.size(), 1u);
    EXPECT_EQ(hero().m_skills.size(), 1u);
    EXPECT_NE(t.p().get_skill_book(3), nullptr);
    EXPECT_EQ(hero().skill_book_ids(), std::vector<std::int32_t>{3});
}

TEST_F(hero_skills, taking_off_one_of_two_pieces_with_a_skill_keeps_it_at_the_other_pieces_level) {
    // Puts a piece carrying skill 10000300 in the bag without granting the skill; the test grants
    // and removes it itself.
    auto wear = [&](std::size_t pos, std::int32_t item_id, std::int32_t level) {
        auto it = t.w.make(item_id);
        it->m_equip->m_skill = game::skill_manager::create_skill(10000300, level);
        t.w.bag()[pos] = it;
        return it;
    };
    const auto helm = wear(1, 5010100, 1), sword = wear(4, 5040100, 3);
    // Only the sword's level 3 is granted. With the next three skills it fills the four buttons,
    // so 20000700 waits.
    t.p().add_skill(sword->m_equip->m_skill, false);
    for (std::int32_t id : {10000400, 10000500, 10000600, 20000700}) grant(id, 1);
    ASSERT_FALSE(hero().m_skills.back()->m_use) << "the fifth waits";
    // The slot is emptied before the skill is removed, which leaves the helm as the one worn piece
    // carrying it. The skill then drops from level 3 to 1 and keeps index 0. The local sword still
    // gives access to the skill after the slot is cleared.
    t.w.bag()[4] = nullptr;
    t.p().remove_skill(sword->m_equip->m_skill.get());
    ASSERT_EQ(hero().m_skills.size(), 5u);
    EXPECT_EQ(hero().m_skills[0]->get_level(), 1) << "the helm's level";
    // No worn piece carries the skill any more, so it leaves the list and the waiting 20000700
    // gets a button.
    t.w.bag()[1] = nullptr;
    t.p().remove_skill(helm->m_equip->m_skill.get());
    EXPECT_EQ(order(), (std::vector<std::pair<std::int32_t, bool>>{
                           {10000400, true}, {10000500, true}, {10000600, true}, {20000700, true}}))
        << "the freed button is filled";
}

}  // namespace
