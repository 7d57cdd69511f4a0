// The level-up pick between rounds: the deal, its looks, the pick and the map going on once.
#include "game/screens/survival/ui_select_card.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/tween/tween_animation.h"
#include "survival_screens_fixture.h"

namespace hero_test {
namespace {

// Drives the level-up popup on the survival screens: a round number opens it, cards come out one
// after another, a press picks one, and the map resumes once the popup closes. The helpers read
// what is visible, while cards() reaches the popup's own state, so a test can compare the two.
// Tests that need a known card replace the shared game tables first, because the deal reads them.
// Cases in one loop share the run, the tables and the popup, so each has to leave them ready for
// the next.
constexpr const char* popup = "ui_others/ui_select_card";

class select_card : public survival_screens {
protected:
    void SetUp() override {
        survival_screens::SetUp();
        root->m_scene_tile->m_record_time = -1.0f;
    }
    std::string card(int i) { return std::string(popup) + "/cards/card" + std::to_string(i); }
    int cards_shown() {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += shown(card(i)) ? 1 : 0;
        return n;
    }
    game::ui_select_card& cards() { return *screen(popup).get_component<game::ui_select_card>(); }
    // The level cards become `rows` (the fillers of the sample kept) and every round deals by
    // `rate` under `stars`.
    void cards_are(std::vector<game::s_t_exp_flop> rows, std::vector<std::int32_t> rate, std::int32_t stars) {
        auto& data = game::game_data::instance();
        // Fillers are the rows of type 100 and up. They are copied behind the caller's rows before
        // the table is replaced, so the caller's first row ends up at front(). The replacement
        // gives the rows new addresses, so pointers and references into m_exp_flop have to be
        // taken after this call.
        for (const auto& f : data.m_exp_flop)
            if (f.m_type >= 100) rows.push_back(f);
        data.m_exp_flop = std::move(rows);
        for (auto& part : data.m_exp_part) {
            // The first number of a rate is the card type asked for; a test passes {3, 100} to get
            // a trap card.
            part.m_rate = rate;
            part.m_stars = stars;
        }
    }
};

TEST_F(select_card, deals_three_cards_apart_with_units_still_and_a_pick_goes_on_once) {
    ui->show_select_card(2);
    EXPECT_TRUE(root->m_game_pause);
    EXPECT_FALSE(root->m_time_event_pause);  // units only
    EXPECT_EQ(cards_shown(), 1);
    seconds(0.05f);
    EXPECT_EQ(cards_shown(), 1);
    seconds(0.05f);
    EXPECT_EQ(cards_shown(), 2);
    seconds(0.1f);
    EXPECT_EQ(cards_shown(), 3);
    // Kept before the press, as the size expected of run->m_card depends on the kind of card: a
    // filler adds no entry, another card adds one.
    const game::s_t_exp_flop* picked = cards().m_show_cards[1];
    ASSERT_TRUE(picked);
    EXPECT_TRUE(press(card(1)));
    EXPECT_FALSE(press(card(1)));  // no second pick
    ASSERT_EQ(run->m_card.size(), picked->m_type >= 100 ? 0u : 1u);
    // The two cards not picked leave at once; the popup itself stays for more than 0.4 and at most
    // 0.6 seconds.
    EXPECT_EQ(cards_shown(), 1);
    seconds(0.4f);
    EXPECT_TRUE(shown(popup));
    seconds(0.2f);
    EXPECT_FALSE(shown(popup));
    EXPECT_FALSE(root->m_game_pause);
    EXPECT_TRUE(map_went_on());
    seconds(1.0f);
    EXPECT_FALSE(map_went_on());
}

TEST_F(select_card, a_pick_mid_deal_ends_the_deal_and_the_map_goes_on_once) {
    ui->show_select_card(2);
    ASSERT_EQ(cards_shown(), 1);
    EXPECT_TRUE(press(card(0)));
    // Long past the 0.2 seconds a whole deal takes, so a deal still running would have shown cards
    // 1 and 2 by now.
    seconds(1.0f);
    EXPECT_FALSE(shown(popup));
    EXPECT_FALSE(shown(card(1)));
    EXPECT_FALSE(shown(card(2)));
    EXPECT_EQ(cards().m_show_cards[1], nullptr);
    EXPECT_TRUE(map_went_on());
    seconds(1.0f);
    EXPECT_FALSE(map_went_on());
}

TEST_F(select_card, a_card_shows_its_next_level_in_stars_and_only_the_last_star_shines) {
    struct look_case {
        const char* what;
        std::int32_t owned;  // count held before the deal, 0: not held
        bool is_new;
    };
    const look_case cases[] = {{"a new card", 0, true}, {"held once", 1, false}, {"held twice", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game::s_t_exp_flop only;
        only.m_id = 1;
        only.m_type = 1;
        only.m_skill_id = 10000300;
        // A single card besides the fillers and a rate that asks for its type make the deal
        // predictable. Five stars leave room for the highest level tried, which is three.
        cards_are({only}, {1, 100}, 5);
        const game::s_t_exp_flop& row = game::game_data::instance().m_exp_flop.front();
        run->m_card.clear();
        if (c.owned) run->m_card.emplace_back(&row, c.owned);
        ui->show_select_card(1);
        ASSERT_EQ(cards().m_show_cards[0], &row);
        // The level the pick would reach: held twice gives n = 3, so places 0 to 2 show gold, 3
        // and 4 are hidden, and place 2 alone plays its tween.
        const std::int32_t n = c.owned + 1;
        EXPECT_EQ(shown(card(0) + "/new"), c.is_new);
        EXPECT_FALSE(shown(card(0) + "/starb"));
        for (int i = 0; i < 5; ++i) {
            const std::string place = card(0) + "/stars/" + std::to_string(i);
            EXPECT_EQ(shown(place), i < n) << i;
            EXPECT_EQ(shown(place + "/gold"), i < n) << i;
            EXPECT_FALSE(shown(place + "/grey")) << i;
            if (i >= n) continue;
            auto* shine = screen(place + "/gold").get_component<engine::tween_animation>();
            ASSERT_TRUE(shine);
            EXPECT_EQ(shine->is_playing(), i == n - 1) << i;
        }
        // Skill cards wear look 0 and effect 3.
        EXPECT_EQ(sprite(card(0)), cards().m_backgrouds[0]);
        EXPECT_TRUE(shown(std::string(popup) + "/cards/ui_card3_show"));
        cards().close();
        frame();
    }
}

TEST_F(select_card, a_card_wears_the_background_colours_and_effect_of_its_type) {
    struct look_case {
        const char* what;
        std::int32_t type;  // 0: no card of a listed type is left, a filler comes
        std::size_t look;
        int effect;  // 0: none shown
        bool one_look = false;  // the screen sets only look 0
    };
    const look_case cases[] = {
        {"a trap card", 3, 1, 1},    {"a buff card", 2, 2, 2},  {"a fixed bonus", 4, 2, 2},
        {"a once-skill", 5, 2, 2},   {"a drone card", 6, 1, 1}, {"an item card", 7, 0, 0},
        {"a filler", 0, 2, 2},       {"a trap card on a screen of one look keeps the layout's", 3, 1, 1, true},
    };
    // Set aside before the loop, since a case may cut the screen's own lists to one entry and the
    // next has to get them back whole.
    const game::card_looks set_looks{cards().m_backgrouds, cards().m_name_colors, cards().m_des_colors};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t looks = c.one_look ? 1 : set_looks.m_backgrouds.size();
        cards().m_backgrouds.assign(set_looks.m_backgrouds.begin(), set_looks.m_backgrouds.begin() + looks);
        cards().m_name_colors.assign(set_looks.m_name_colors.begin(), set_looks.m_name_colors.begin() + looks);
        cards().m_des_colors.assign(set_looks.m_des_colors.begin(), set_looks.m_des_colors.begin() + looks);
        // What the card wears before this deal. In the one-look case a trap card wants look 1 of a
        // list holding only look 0, so the card must come out still wearing these.
        const std::string background = sprite(card(0));
        const glm::vec4 name_colour = screen(card(0) + "/name").get_component<engine::text>()->color();
        const glm::vec4 des_colour = screen(card(0) + "/des").get_component<engine::text>()->color();
        std::vector<game::s_t_exp_flop> rows;
        if (c.type) {
            game::s_t_exp_flop only;
            only.m_id = 1;
            only.m_type = c.type;
            only.m_skill_id = 10000300;
            rows.push_back(only);
        }
        // For the filler case rows is empty while the rate asks for type 1, which no row has, so
        // the deal falls back to a filler.
        cards_are(rows, {c.type ? c.type : 1, 100}, 5);
        ui->show_select_card(1);
        const game::s_t_exp_flop* dealt = cards().m_show_cards[0];
        ASSERT_TRUE(dealt);
        EXPECT_EQ(dealt->m_type >= 100, c.type == 0);
        EXPECT_EQ(sprite(card(0)), c.one_look ? background : set_looks.m_backgrouds.at(c.look));
        EXPECT_EQ(screen(card(0) + "/name").get_component<engine::text>()->color(),
                  c.one_look ? name_colour : set_looks.m_name_colors.at(c.look));
        EXPECT_EQ(screen(card(0) + "/des").get_component<engine::text>()->color(),
                  c.one_look ? des_colour : set_looks.m_des_colors.at(c.look));
        EXPECT_TRUE(shown(card(0) + "/new"));
        for (int effect = 1; effect <= 3; ++effect)
            EXPECT_EQ(shown(std::string(popup) + "/cards/ui_card" + std::to_string(effect) + "_show"), effect == c.effect)
                << effect;
        EXPECT_TRUE(press(card(0)));
        if (c.effect) {
            EXPECT_TRUE(shown(std::string(popup) + "/cards/ui_card" + std::to_string(c.effect) + "_pick"));
        }
        seconds(0.6f);
        EXPECT_FALSE(shown(popup));
        for (int effect = 1; effect <= 3; ++effect) {
            EXPECT_FALSE(shown(std::string(popup) + "/cards/ui_card" + std::to_string(effect) + "_show")) << effect;
            EXPECT_FALSE(shown(std::string(popup) + "/cards/ui_card" + std::to_string(effect) + "_pick")) << effect;
        }
        // The next case deals id 1 again and expects the new badge, so the card just picked must
        // not stay held.
        run->m_card.clear();
    }
}

TEST_F(select_card, what_a_round_without_a_row_a_missing_run_or_an_empty_deal_does) {
    struct edge_case {
        const char* what;
        std::function<void()> arrange;
        std::int32_t round;
        const char* logged;
        bool stays_open;
    };
    // The order of the cases matters because what arrange changes is not undone: the third empties
    // the card table and the last takes away the run, while the first needs both.
    const edge_case cases[] = {
        {"a round past the rows deals the highest row below", [] {}, 99,
         "ui_select_card: no card row for round 99; dealing row 5", true},
        {"a round below every row closes", [] {}, 0,
         "ui_select_card: no card row for round 0; nothing to deal", false},
        {"nothing to deal closes", [this] {
             cards_are({}, {1, 100}, 3);
             // cards_are keeps the fillers even for empty rows, so they are cleared here to leave
             // nothing at all to deal.
             game::game_data::instance().m_exp_flop.clear();
         },
         2, game::no_legal_card.data(), false},
        {"no run closes", [this] { control->m_survival = nullptr; }, 2,
         "ui_select_card: no survival run", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        log.clear();
        // Uses up an earlier resume of the map, so the answer below belongs to this round.
        map_went_on();
        ui->show_select_card(c.round);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_EQ(shown(popup), c.stays_open);
        EXPECT_EQ(root->m_game_pause, c.stays_open);
        EXPECT_EQ(map_went_on(), !c.stays_open);
        if (c.stays_open) cards().close();
        frame();
    }
}

TEST_F(select_card, the_mending_card_gives_a_lasting_buff_that_a_revive_gives_again) {
    const game::s_t_exp_flop* mending = game::game_data::instance().get_t_exp_flop(2);
    ASSERT_TRUE(mending);
    // The row is copied into the argument before the table is replaced. The pointer mending no
    // longer refers to the table afterwards, so the dealt card is checked by its id, 2.
    cards_are({*mending}, {2, 100}, 5);
    ui->show_select_card(1);
    ASSERT_TRUE(cards().m_show_cards[0]);
    ASSERT_EQ(cards().m_show_cards[0]->m_id, 2);
    EXPECT_TRUE(press(card(0)));
    seconds(5.0f);
    EXPECT_TRUE(hero->m_data->has_buffer(4000600));
    hero->m_data->remove_all_buffer();  // as a death leaves the hero
    // The buffs were just removed, so finding this one again means the revive gave it back.
    hero->revive(1.0f);
    frame();
    EXPECT_TRUE(hero->m_data->has_buffer(4000600));
}

}  // namespace
}  // namespace hero_test
