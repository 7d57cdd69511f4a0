// The resonance level: the lowest best piece over the slots, and the pieces it evicts.
#include <gtest/gtest.h>

#include "progress_world.h"

namespace {

using namespace profile_test;

class resonance : public ::testing::Test {
protected:
    void SetUp() override {
        // Positions 1 to 6 hold the worn pieces and cells start at 7, so pieces pushed later land
        // in cells.
        t.w.bag().resize(7);
        for (auto& slot : t.w.bag()) slot = nullptr;
        // Pieces in the warehouse also compete for the best of a slot, so none may be left.
        t.p().m_warehouse.clear();
        t.p().m_resonance.clear();
    }
    // A piece of that slot and level, worn when the position is free, else in a cell.
    std::shared_ptr<game::item> piece(int slot, int level, bool in_resonance = false) {
        // Slot 2 gives id 5020100.
        auto it = t.w.make(5000100 + slot * 10000);
        it->m_equip->set_level(level);
        it->m_equip->m_resonance = in_resonance;
        if (!t.w.bag()[static_cast<std::size_t>(slot)])
            t.w.bag()[static_cast<std::size_t>(slot)] = it;
        else
            t.w.bag().push_back(it);
        // The flag and the list have to agree. The list does not own the piece; the bag keeps it
        // alive.
        if (in_resonance) t.p().m_resonance.push_back(it);
        return it;
    }

    engine::log::capture log;
    progress_world t;
};

TEST_F(resonance, the_level_is_the_lowest_best_piece_whatever_lower_pieces_there_are) {
    // Slot 2 has the lowest best piece, 9. The pieces of level 3 and 1 added below lie in cells
    // and must not pull the result down.
    const int best[] = {12, 9, 15, 10, 11, 14};
    for (int slot = 1; slot <= 6; ++slot) piece(slot, best[slot - 1]);
    piece(2, 3);
    piece(4, 1);
    t.p().update_resonance_level();
    EXPECT_EQ(t.p().m_resonance_level, 9);
}

TEST_F(resonance, the_first_of_equal_pieces_wins_and_resonance_pieces_yield) {
    // The declarators are evaluated in order, so first is worn and second goes to a cell.
    const auto first = piece(1, 5), second = piece(1, 5);
    EXPECT_EQ(t.p().get_highest_equip(game::e_item_slot::e_item_slot_head, false, false), first->m_equip.get());
    t.p().m_resonance_level = 20;
    // Worn and at level 20, yet the plain level 3 piece wins.
    piece(3, 20, true);
    const auto plain = piece(3, 3);
    EXPECT_EQ(t.p().get_highest_equip(game::e_item_slot::e_item_slot_glove, false, false), plain->m_equip.get());
}

TEST_F(resonance, a_drop_evicts_the_pieces_above_it_with_a_cool_down) {
    for (int slot = 1; slot <= 6; ++slot) piece(slot, 15);
    t.p().update_resonance_level();
    ASSERT_EQ(t.p().m_resonance_level, 15);
    const auto high = piece(2, 13, true), low = piece(2, 12, true);
    // Slot 1 now sets the level at 12: the piece of level 13 is above it and leaves, while 12
    // equals it and stays.
    t.w.bag()[1]->m_equip->set_level(12);
    t.p().update_resonance_level();
    EXPECT_EQ(t.p().m_resonance_level, 12);
    EXPECT_FALSE(high->m_equip->m_resonance);
    EXPECT_TRUE(low->m_equip->m_resonance);
    ASSERT_EQ(t.p().m_resonance.size(), 1u);
    ASSERT_EQ(t.p().m_resonance_cooldown.size(), 1u);
    // One day from now on the game clock, eight hours ahead.
    EXPECT_EQ(t.p().m_resonance_cooldown[0], t.now.add_hours(8).add_seconds(86400));
}

TEST_F(resonance, slots_without_pieces_are_logged_and_left_out) {
    piece(4, 7);
    t.p().update_resonance_level();
    EXPECT_EQ(t.p().m_resonance_level, 7);
    EXPECT_TRUE(log.contains("no equipment of slot 1"));
    // With no piece left in any slot the level falls to 0.
    t.w.bag()[4] = nullptr;
    t.p().update_resonance_level();
    EXPECT_EQ(t.p().m_resonance_level, 0);
}

}  // namespace
