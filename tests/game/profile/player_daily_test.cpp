// The daily reset, the weakness after deaths and its cure, and stamina recovery.
#include <gtest/gtest.h>

#include "game/combat/buffer.h"
#include "game/data/tables/shop.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/tables/items.h"
#include "progress_world.h"

namespace {

using namespace profile_test;
using game::date_time;
using game::e_res_slot;

// Each test gets its own world, and the helpers reach the player, the hero and the cure dialog
// through it, so nothing a test sets carries over to the next.
class daily : public ::testing::Test {
protected:
    game::player& p() { return t.p(); }
    game::unit_data& hero() { return t.w.hero(); }
    // Adds the buff directly instead of through weak(), so a test can have the buff while it sets
    // m_weak and m_weak_remain on its own.
    void lay_weak_buff() { hero().add_buffer(t.w.profile->m_unit.get(), game::Constants::WeakBuffId, 1); }
    // Needs the dialog to be in the UI tree, since the result of find is dereferenced; the tests
    // call show_weak_tip2 first.
    engine::object& dialog() { return *t.w.root->m_ui_root->find("ui_double_select"); }
    std::string price_text() { return dialog().find("frame/ok/num")->get_component<engine::text>()->get_text(); }
    // A failing ASSERT returns from this helper only, so the calling test still runs its own
    // checks afterwards.
    void confirm() { ASSERT_TRUE(dialog().find("frame/ok")->get_component<engine::button>()->click()); }

    // Declared before the world, so it is constructed first and destroyed last and also captures
    // what the world logs while it is built and torn down.
    engine::log::capture log;
    progress_world t;
};

TEST_F(daily, the_day_change_zeroes_exactly_the_days_records) {
    hero().m_level = 12;
    // The records start nonzero, so a zero after the day change can only come from the reset.
    p().m_buy_food_count = p().m_buy_gold_count = p().m_shop_refresh_count = p().m_collect_count = 2;
    p().m_hangup_accelerate_count = p().m_die_times = 3;
    p().set_activity(40);
    p().m_shop_record = {{1, 2}};
    p().m_challenge_count = {{1, 1}};
    p().m_activity_get = {20};
    p().set_weak(true);
    p().m_monthly_card_get = true;
    // These counters and the two records below outlive the day; a reset that cleared too much
    // would show in the last checks.
    p().m_draw_count = p().m_reset_skillbook_count = p().m_reborn_count = 5;
    p().m_gift_first_bonus = {1};
    p().m_pack_day_count = {{1, 1}};
    lay_weak_buff();
    // Twenty-four hours cross exactly one day boundary whatever hour the world starts at, which is
    // why one reset event is expected.
    t.w.root->set_clock(t.now.add_hours(24));
    t.w.g.frames(70);  // the calendar's next tick, then the delivery
    EXPECT_EQ(t.bus.count("reset_player_day"), 1);
    for (int v : {p().m_buy_food_count, p().m_buy_gold_count, p().m_shop_refresh_count, p().m_collect_count,
                  p().m_hangup_accelerate_count, p().m_die_times, p().m_activity()})
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(p().m_shop_record.empty() && p().m_challenge_count.empty() && p().m_activity_get.empty());
    EXPECT_FALSE(p().m_weak());
    EXPECT_FALSE(p().m_monthly_card_get);
    EXPECT_EQ(hero().m_weak_buff(), nullptr) << "the buff ends even with time left";
    for (int v : {p().m_draw_count, p().m_reset_skillbook_count, p().m_reborn_count}) EXPECT_EQ(v, 5);
    EXPECT_EQ(p().m_gift_first_bonus.size(), 1u);
    EXPECT_EQ(p().m_pack_day_count.size(), 1u);
}

TEST_F(daily, a_save_while_the_weakness_runs_stores_its_end_on_the_game_clock) {
    // Level 12 is past the level ten gate, so weak() does lay the buff.
    hero().m_level = 12;
    p().m_die_times = 1;
    p().weak(0.0f);
    const game::buffer* buff = hero().m_weak_buff();
    ASSERT_NE(buff, nullptr);
    t.w.g.frames(150);  // the buff and the clock run on
    // The cast drops the fraction, so 597.4 seconds count as 597. It is read right before save()
    // with no frame between, so both see the same remaining time.
    const auto left = static_cast<std::int64_t>(buff->m_remain_time());
    ASSERT_GT(left, 0);
    p().save();
    const std::string stored = t.w.g.store.get_string("save1");
    // The profile stores a moment, not a duration: with 590 seconds left at 12:00:00 the text ends
    // in 12:09:50.
    const std::string end = game::player::game_clock().add_seconds(left).to_string();
    EXPECT_NE(stored.find("weak_remain_time=\"" + end + "\""), std::string::npos) << end << " in " << stored;
}

TEST_F(daily, weakness_comes_with_level_ten_and_its_level_with_the_deaths) {
    // One level below the gate: a death alone brings no weakness.
    hero().m_level = 9;
    p().m_die_times = 1;
    p().weak(0.0f);
    EXPECT_FALSE(p().m_weak());
    // The deaths have to give weak level 10 here, because the price check at the end reads price
    // row 10.
    p().m_die_times = 11;
    EXPECT_EQ(p().m_weak_level(), 10);
    hero().m_level = 12;
    p().weak(0.0f);
    EXPECT_TRUE(p().m_weak());
    // m_weak_remain is the moment the weakness ends, ten minutes after now when the buff was laid.
    EXPECT_EQ(p().m_weak_remain, t.now.add_seconds(hero().m_weak_buff() ? 600 : 0));
    // The price: experience row 12's put_gold times price row 10's weak price.
    const auto& data = t.w.data();
    EXPECT_EQ(p().weak_cure_price(), data.get_t_exp(12)->m_put_gold * data.get_t_price(10)->m_weak_price);
}

// One press of the dialog's OK button: the gold held before it, the tip it must show, and whether
// it ends the weakness. The same flag decides whether the gold is spent.
struct cure_case {
    const char* label;
    std::int32_t gold;
    const char* tip;  // text id
    bool cured;
};

TEST_F(daily, the_cure_spends_gold_only_when_it_ends_a_weakness) {
    hero().m_level = 12;
    p().m_die_times = 2;
    const std::int32_t price = p().weak_cure_price();
    // A positive price keeps price - 1 from going negative in the second case.
    ASSERT_GT(price, 0);
    const cure_case cases[] = {
        {"enough gold", price, "100197", true},
        {"gold short", price - 1, "100196", false},
    };
    for (const cure_case& c : cases) {
        // Empties the gold slot first, so the player holds exactly the case's amount and not that
        // plus the starting gold.
        p().sub_res(e_res_slot::e_res_slot_gold, p().get_res(e_res_slot::e_res_slot_gold));
        p().add_res(e_res_slot::e_res_slot_gold, c.gold);
        // Laid again in each round, because the successful cure of the first case removes it.
        lay_weak_buff();
        p().show_weak_tip2();
        EXPECT_EQ(dialog().find("frame/ok/num/icon")->get_component<engine::image>()->sprite(),
                  t.w.data().get_t_item(game::Constants::GoldId)->m_icon)
            << c.label;
        EXPECT_EQ(price_text(), std::to_string(price)) << c.label;
        // Cleared after the dialog opens, so the tip found below was shown by this press.
        t.tips->shown.clear();
        confirm();
        EXPECT_TRUE(t.tips->showed(t.w.data().get_t_language(c.tip))) << c.label;
        EXPECT_EQ(hero().m_weak_buff() == nullptr, c.cured) << c.label;
        // Exactly the price leaves 0; one gold less leaves the whole amount untouched.
        EXPECT_EQ(p().get_res(e_res_slot::e_res_slot_gold), c.cured ? 0 : c.gold) << c.label;
    }
    // The buff ran out while the dialog was open.
    lay_weak_buff();
    p().show_weak_tip2();
    // Removed behind the open dialog, so the press has to look at the buff again and not rely on
    // what was true when the dialog opened.
    hero().remove_buffer(game::Constants::WeakBuffId);
    confirm();
    EXPECT_TRUE(t.tips->showed(t.w.data().get_t_language("100198")));
    // Without a buff there is no dialog.
    p().show_weak_tip();
    EXPECT_TRUE(log.contains("虚弱已消失"));
}

TEST_F(daily, resuming_ends_a_weakness_whose_time_ran_out) {
    hero().m_level = 12;
    p().m_init = false;
    p().set_weak(true);
    lay_weak_buff();
    // The end lies one second back while the buff was only just laid and no frame has run, so its
    // removal comes from the stored end and not from the buff's own countdown.
    p().m_weak_remain = t.now.add_seconds(-1);
    p().update_weak_on_resume();
    EXPECT_EQ(hero().m_weak_buff(), nullptr);
}

// ---- Stamina -------------------------------------------------------------------------------

class stamina : public daily {
protected:
    // Starts ten points below the cap of the player's VIP row, which leaves room for recovery to
    // show.
    void SetUp() override {
        cap = p().get_t_vip()->m_stamina;
        set_food(cap - 10);
    }
    // Writes the slot directly, because sub_res would also start the recovery timer.
    void set_food(std::int32_t food) { p().m_res[static_cast<std::size_t>(e_res_slot::e_res_slot_food)] = food; }
    std::int32_t food() { return p().get_res(e_res_slot::e_res_slot_food); }
    std::int32_t cap = 0;
};

TEST_F(stamina, the_load_catches_up_whole_periods_never_past_the_cap) {
    // The constant is in milliseconds, so a point takes 300 seconds; every number in the cases
    // below rests on that.
    ASSERT_EQ(t.w.data().m_const.at("energy_rec"), 300000.0f) << "five minutes a point";
    // Times are in seconds. 1000 seconds hold three whole periods: food goes from cap - 10 to cap
    // - 7 and the start moves by 900, so the other 100 seconds still count towards the next point.
    // 10000 seconds hold 33 periods, but ten points fill the food and the start stays. A start 50
    // seconds in the future changes nothing.
    const struct {
        std::int64_t elapsed;
        std::int32_t food;
        std::int64_t start_moved;
    } cases[] = {{1000, cap - 7, 900}, {10000, cap, 0}, {0, cap - 10, 0}, {-50, cap - 10, 0}};
    for (const auto& c : cases) {
        set_food(cap - 10);
        const date_time start = t.now.add_seconds(-c.elapsed);
        p().m_food_start_recover_time = start;
        p().init_food();
        EXPECT_EQ(food(), c.food) << c.elapsed;
        EXPECT_EQ(p().m_food_start_recover_time.m_seconds - start.m_seconds, c.start_moved) << c.elapsed;
    }
}

TEST_F(stamina, spending_while_full_starts_the_period_and_a_long_absence_stops_at_the_cap) {
    set_food(cap);
    // An old start left from before the food was full. If the spend kept it, its 5000 seconds
    // would count as 16 periods at once.
    p().m_food_start_recover_time = t.now.add_seconds(-5000);
    p().sub_res(e_res_slot::e_res_slot_food, 1);
    EXPECT_EQ(p().m_food_start_recover_time, t.now) << "a spend that finds the timer stopped starts it now";
    p().sub_res(e_res_slot::e_res_slot_food, 1);
    EXPECT_EQ(p().m_food_start_recover_time, t.now) << "a running timer keeps its start";
    // One second past a single period, so one of the two spent points comes back.
    t.w.root->set_clock(t.now.add_seconds(301));
    t.w.g.frames(70);
    EXPECT_EQ(food(), cap - 1);
    // Hours away: the timer's next step fills food to the cap and stops.
    t.w.root->set_clock(t.now.add_seconds(86400));
    // The login time is moved along by hand; it is on the game clock, eight hours ahead of the
    // root's clock.
    t.w.root->m_login_time = t.now.add_seconds(86400).add_hours(8);
    t.w.g.frames(70);
    EXPECT_EQ(food(), cap);
    // Another 288 periods pass with the food already full, and none of them may add a point.
    t.w.root->set_clock(t.now.add_seconds(2 * 86400));
    t.w.root->m_login_time = t.now.add_seconds(2 * 86400).add_hours(8);
    t.w.g.frames(70);
    EXPECT_EQ(food(), cap);
}

}  // namespace
