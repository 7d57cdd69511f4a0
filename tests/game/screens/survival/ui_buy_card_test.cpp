// The card shop: the first deal ever, buying, re-deals and their price, locks, the panels of
// owned cards and what it does without a run or past its rows.
#include "game/screens/survival/ui_buy_card.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/store/kv_store.h"
#include "survival_screens_fixture.h"

namespace hero_test {
namespace {

constexpr const char* shop = "ui_others/ui_buy_card";

using game::e_card_type;

class buy_card : public survival_screens {
protected:
    std::string card(int i) { return std::string(shop) + "/cards/card" + std::to_string(i); }
    game::ui_buy_card& cards() { return *screen(shop).get_component<game::ui_buy_card>(); }
    engine::kv_store& store() { return g.w.service<engine::kv_store>(); }
    // The first deal ever is behind this device.
    void first_deal_made() { store().set_string("first_buy_card", "1"); }
    // Every deal row offers only `type`.
    void deals_only(e_card_type type) {
        // Must run before the shop opens, because the opening deals from these rows.
        for (auto& row : game::game_data::instance().m_shop_card_pro)
            row.m_type_pro = {static_cast<std::int32_t>(type), 100};
    }
    void open() {
        // Half a second covers a whole deal: the opening's wait of about 0.3 s and two gaps of
        // 0.08 s put the third card at about 0.46 s.
        ui->show_buy_card();
        seconds(0.5f);
    }
    int shop_cards_shown() {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += shown(card(i)) ? 1 : 0;
        return n;
    }
};

TEST_F(buy_card, the_first_deal_ever_buys_re_deals_and_closes_as_a_player_sees_it) {
    run->set_coins(20);
    ui->show_buy_card();
    EXPECT_TRUE(root->m_game_pause);
    EXPECT_TRUE(root->m_time_event_pause);
    frame();
    EXPECT_EQ(shop_cards_shown(), 0);  // the opening's first deal waits
    seconds(0.3f);
    ASSERT_TRUE(shown(card(2)));
    EXPECT_EQ(shop_cards_shown(), 1);
    // The first deal ever fills only the third slot, with card 30700. Tests that need a card in
    // slot 0 call first_deal_made() before opening.
    ASSERT_TRUE(cards().m_show_cards[2]);
    EXPECT_EQ(cards().m_show_cards[2]->m_id, 30700);
    EXPECT_EQ(store().get_string("first_buy_card"), "1");
    EXPECT_EQ(text(std::string(shop) + "/coin/num"), "20");
    EXPECT_EQ(text(std::string(shop) + "/reset/num"), "3");
    EXPECT_EQ(text(card(2) + "/price"), "5");

    EXPECT_TRUE(press(card(2)));
    EXPECT_EQ(run->m_coins(), 15);
    EXPECT_EQ(run->m_cost_coins, 5);
    EXPECT_EQ(run->m_buy_num, 1);
    // This is not the number of cards on show: one card was showing, yet buying it leaves 2 here.
    EXPECT_EQ(cards().m_card_num, 2);
    EXPECT_TRUE(run->m_shop_card.empty());  // a once-card is not kept
    EXPECT_FALSE(shown(card(2)));
    EXPECT_TRUE(shown(std::string(shop) + "/cards/ui_card_pick"));
    // Buying does not move the price of a re-deal; only a re-deal does, from 3 to 5 below.
    EXPECT_EQ(text(std::string(shop) + "/reset/num"), "3");
    seconds(0.55f);
    EXPECT_FALSE(shown(std::string(shop) + "/cards/ui_card_pick"));

    EXPECT_TRUE(press(std::string(shop) + "/reset/button"));
    // The coins so far: 20, less 5 for the card, less 3 for the re-deal, leaves 12.
    EXPECT_EQ(run->m_coins(), 12);
    EXPECT_EQ(run->m_reset_num, 1);
    EXPECT_EQ(cards().m_card_num, 3);
    EXPECT_EQ(text(std::string(shop) + "/reset/num"), "5");
    EXPECT_EQ(shop_cards_shown(), 1);  // no wait after the opening's first deal
    // The other two cards follow at 0.08 s and 0.16 s, inside this wait.
    seconds(0.2f);
    EXPECT_EQ(shop_cards_shown(), 3);
    // A copy of the row pointers, so the comparison after reopening shows that the very same cards
    // are still there.
    const std::vector<const game::s_t_shop_card*> dealt = cards().m_show_cards;

    EXPECT_TRUE(press(std::string(shop) + "/close"));
    EXPECT_FALSE(shown(shop));
    EXPECT_FALSE(root->m_game_pause);
    EXPECT_FALSE(root->m_time_event_pause);
    open();  // the deal persists through the run
    EXPECT_EQ(cards().m_show_cards, dealt);
    EXPECT_EQ(run->m_coins(), 12);
}

TEST_F(buy_card, too_few_coins_change_nothing_but_a_tip) {
    struct short_case {
        const char* what;
        // A string and not a pointer, since the paths are put together at run time and the
        // temporaries would be gone by the time the loop reads them.
        std::string button;
        const char* tip;
    };
    // Without this the first deal would fill only the third slot, and slot 0 would have no card to
    // press.
    first_deal_made();
    const short_case cases[] = {{"a card", card(0), "100276"},
                                {"a re-deal", std::string(shop) + "/reset/button", "100277"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run->set_coins(0);
        open();
        ASSERT_TRUE(cards().m_show_cards[0]);
        // Copied before the press; comparing it afterwards shows that a refused re-deal draws no
        // new cards.
        const auto before = cards().m_show_cards;
        clear_tips();
        EXPECT_TRUE(press(c.button));
        EXPECT_EQ(tips_showing(language(c.tip)), 1);
        EXPECT_EQ(run->m_coins(), 0);
        EXPECT_EQ(run->m_buy_num, 0);
        EXPECT_EQ(run->m_reset_num, 0);
        EXPECT_EQ(cards().m_show_cards, before);
        cards().close();
    }
}

TEST_F(buy_card, a_locked_slot_keeps_its_card_through_a_re_deal_and_buying_it_unlocks_it) {
    first_deal_made();
    // Enough coins for three re-deals at a rising price and for the card after them.
    run->set_coins(1000);
    open();
    ASSERT_EQ(shop_cards_shown(), 3);
    EXPECT_TRUE(press(card(0) + "/lock/on"));
    EXPECT_TRUE(cards().m_locks[0]);
    EXPECT_TRUE(shown(card(0) + "/lock/off"));
    EXPECT_FALSE(shown(card(0) + "/lock/on"));
    const game::s_t_shop_card* kept = cards().m_show_cards[0];
    // Three re-deals in a row make it unlikely that an unlocked slot would pass by drawing the
    // same card each time.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(press(std::string(shop) + "/reset/button"));
        seconds(0.3f);
        EXPECT_EQ(cards().m_show_cards[0], kept);
    }
    EXPECT_TRUE(press(card(0)));
    EXPECT_FALSE(cards().m_locks[0]);
    // Buying may hide the slot as a whole, so either the open lock is showing or the slot is not.
    EXPECT_TRUE(shown(card(0) + "/lock/on") || !shown(card(0)));
    EXPECT_EQ(cards().m_show_cards[0], nullptr);
}

TEST_F(buy_card, a_bought_card_joins_its_panel_and_its_line_offers_the_next_quality) {
    first_deal_made();
    deals_only(e_card_type::Trap);
    run->set_coins(1000);
    open();
    ASSERT_TRUE(cards().m_show_cards[0]);
    EXPECT_EQ(cards().m_show_cards[0]->m_id, 30300);
    EXPECT_EQ(cards().m_show_cards[1], nullptr);  // one trap line: the other slots reach the bound
    EXPECT_TRUE(shown(card(0) + "/new"));
    EXPECT_TRUE(press(card(0)));
    // One card owned out of 8 places; the panel below holds 8 slot objects even though a single
    // one is filled.
    EXPECT_EQ(text(std::string(shop) + "/flops/trap/title"),
              game::game_data::instance().get_t_language("t_localization_363", 1, 8));
    engine::object& slots = screen(std::string(shop) + "/flops/trap/root");
    frame();
    ASSERT_EQ(slots.children().size(), 8u);
    const auto* level = slots.children().front()->find("level")->get_component<engine::text>();
    EXPECT_EQ(level->get_text(), "lv.1");
    // Quality 2 waits for deal row 4; the rows before cap at quality 1.
    run->m_buy_num = 3;
    // The deal row is the number of purchases plus one, so 3 purchases deal from row 4.
    EXPECT_TRUE(press(std::string(shop) + "/reset/button"));
    seconds(0.3f);
    ASSERT_TRUE(cards().m_show_cards[0]);
    EXPECT_EQ(cards().m_show_cards[0]->m_id, 30301);
    // The mark for a new card stays off, because the run already owns quality 1 of this line.
    EXPECT_FALSE(shown(card(0) + "/new"));
}

TEST_F(buy_card, one_deal_runs_at_a_time_and_a_deal_closed_early_goes_on_at_the_next_opening) {
    struct cut_case {
        const char* what;
        float into_the_deal;  // seconds after the opening
        bool re_deal;         // a paid re-deal, else the shop closes and opens again
    };
    // The times follow the deal: the first card comes at about 0.3 s and the second at about 0.38
    // s, so 0.35 s falls between them and 0.1 s falls in the wait.
    const cut_case cases[] = {
        {"a re-deal while the second card is coming", 0.35f, true},
        {"closed while the second card is coming", 0.35f, false},
        {"closed in the opening's wait", 0.1f, false},
    };
    first_deal_made();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        control->m_survival = std::make_shared<game::unit_survival_mode>(*hero);
        run = control->m_survival.get();
        run->set_coins(1000);
        frame();  // a new run: the next opening deals afresh
        ui->show_buy_card();
        seconds(c.into_the_deal);
        // Null when the cut comes in the opening's wait, since nothing has been dealt by then.
        const game::s_t_shop_card* kept = cards().m_show_cards[0];
        if (c.re_deal) {
            EXPECT_TRUE(press(std::string(shop) + "/reset/button"));
        } else {
            EXPECT_TRUE(press(std::string(shop) + "/close"));
            EXPECT_FALSE(shown("mask_enabled"));
            // Much longer than the rest of the deal would take, so an empty slot 1 means that the
            // deal stopped, not that it is slow.
            seconds(1.0f);
            EXPECT_EQ(cards().m_show_cards[1], nullptr);  // the deal stopped
            ui->show_buy_card();
        }
        // One deal: the cards come 0.08 s apart under the mask, which falls after the last.
        std::vector<float> dealt_at(3, -1.0f);
        float masked_until = -1.0f;
        // Looks once a frame and keeps the first moment each slot holds a card; -1 stands for not
        // seen yet.
        for (float t = 0.0f; t < 1.5f; t += 1.0f / 60.0f) {
            for (std::size_t i = 0; i < 3; ++i)
                if (dealt_at[i] < 0.0f && cards().m_show_cards[i]) dealt_at[i] = t;
            if (shown("mask_enabled")) masked_until = t;
            frame();
        }
        const bool first_kept = !c.re_deal && kept;
        // A slot that stayed empty still holds -1, which would make the gaps below meaningless.
        for (std::size_t i = 0; i < 3; ++i) ASSERT_GE(dealt_at[i], 0.0f) << i;
        // A kept first card is already there at t = 0, so its gap to the second is no dealing
        // interval and the comparison starts with the third. Times are read every 1/60 s, about
        // 0.017, which the tolerance of 0.02 allows for.
        for (std::size_t i = first_kept ? 2 : 1; i < 3; ++i)
            EXPECT_NEAR(dealt_at[i] - dealt_at[i - 1], 0.08f, 0.02f) << i;
        // The mask must still be up in the frame where the last card is first seen.
        EXPECT_GE(masked_until, dealt_at[2]);
        EXPECT_FALSE(shown("mask_enabled"));
        if (first_kept) {
            EXPECT_EQ(cards().m_show_cards[0], kept);  // what was dealt stays
        }
        cards().close();
        frame();
    }
}

TEST_F(buy_card, the_first_deal_after_each_opening_waits_and_the_next_comes_at_once) {
    first_deal_made();
    run->set_coins(1000);
    open();
    const auto first_deal = cards().m_show_cards;
    cards().close();
    frame();
    ui->show_buy_card();
    frame();
    EXPECT_EQ(cards().m_show_cards, first_deal);  // the same cards, nothing dealt on opening
    // This opening dealt nothing, so its wait is still unused and falls on the first re-deal.
    EXPECT_TRUE(press(std::string(shop) + "/reset/button"));
    EXPECT_EQ(shop_cards_shown(), 0);
    // The two checks bracket the wait: nothing after 0.25 s, one card after 0.35 s.
    seconds(0.25f);
    EXPECT_EQ(shop_cards_shown(), 0);
    seconds(0.1f);
    EXPECT_EQ(shop_cards_shown(), 1);
    // Lets the two remaining cards arrive, so the next press starts a deal of its own.
    seconds(0.3f);
    EXPECT_TRUE(press(std::string(shop) + "/reset/button"));
    EXPECT_EQ(shop_cards_shown(), 1);  // no wait within one opening
}

TEST_F(buy_card, an_owned_card_s_icon_opens_its_detail_until_the_detail_is_pressed_or_the_shop_opens) {
    first_deal_made();
    deals_only(e_card_type::Trap);
    run->set_coins(1000);
    open();
    ASSERT_TRUE(cards().m_show_cards[0]);
    EXPECT_TRUE(press(card(0)));
    frame();
    const game::s_t_shop_card& bought = *game::game_data::instance().get_t_shop_card(30300);
    engine::object& slots = screen(std::string(shop) + "/flops/trap/root");
    ASSERT_FALSE(slots.children().empty());
    const std::string detail = std::string(shop) + "/ui_item_detailed";
    for (bool by_opening : {false, true}) {
        SCOPED_TRACE(by_opening ? "the shop opens again" : "the detail is pressed");
        // Looked up again in each pass, as reopening the shop may have replaced the slot objects.
        auto* icon = slots.children().front()->find("icon")->get_component<engine::button>();
        ASSERT_TRUE(icon && icon->click());
        EXPECT_TRUE(shown(detail));
        EXPECT_EQ(text(detail + "/frame/name"), bought.m_name);
        EXPECT_EQ(text(detail + "/frame/des"), bought.m_notice);
        EXPECT_EQ(sprite(detail + "/frame/icon"), bought.m_icon_path);
        if (by_opening) {
            cards().close();
            frame();
            // No frame runs between this call and the check, so the opening itself has to hide the
            // detail.
            ui->show_buy_card();
        } else {
            EXPECT_TRUE(press(detail));
        }
        EXPECT_FALSE(shown(detail));
    }
}

TEST_F(buy_card, what_no_run_a_purchase_past_the_rows_or_a_missing_first_card_does) {
    struct edge_case {
        const char* what;
        std::function<void()> arrange;
        const char* logged;
        bool open;
        int dealt;
    };
    // The order matters. The first case needs the first deal ever still ahead, the second marks it
    // as made, and the last takes the run away, with nothing after it that needs one.
    const edge_case cases[] = {
        {"no first card: a normal first deal",
         [] {
             auto& cards = game::game_data::instance().m_shop_card;
             std::erase_if(cards, [](const game::s_t_shop_card& c) { return c.m_id == 30700; });
         },
         "ui_buy_card: no card 30700 or no third slot for the first deal", true, 3},
        {"past the last deal row its last row deals",
         [this] {
             first_deal_made();
             // After 20 purchases the deal asks for row 21, while the rows end at 12.
             run->m_buy_num = 20;
         },
         "ui_buy_card: no deal row 21; using row 12", true, 3},
        {"no run: closed", [this] { control->m_survival = nullptr; }, "ui_buy_card: no survival run", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        log.clear();
        open();
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_EQ(shown(shop), c.open);
        // The pause goes with the screen: a shop that refuses to open must not leave the game
        // paused.
        EXPECT_EQ(root->m_game_pause, c.open);
        if (c.open) {
            EXPECT_EQ(shop_cards_shown(), c.dealt);
        }
        cards().close();
        frame();
    }
}

TEST_F(buy_card, a_new_run_deals_afresh_at_the_next_opening) {
    first_deal_made();
    open();
    // The lock belongs to the old run's deal; the new run must start with slot 1 unlocked.
    cards().set_lock(1, true);
    cards().close();
    control->m_survival = std::make_shared<game::unit_survival_mode>(*hero);
    run = control->m_survival.get();
    // A frame passes between the change of run and the opening, as in the test of deals cut short.
    frame();
    open();
    EXPECT_FALSE(cards().m_locks[1]);
    EXPECT_EQ(cards().m_card_num, 3);
}

}  // namespace
}  // namespace hero_test
