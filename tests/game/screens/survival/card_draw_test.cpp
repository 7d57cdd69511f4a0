// The level-up and shop draws on small tables: which cards a slot may get, the bound of a slot
// that can get none, and the shop's re-deal price.
#include "game/screens/survival/card_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../../../engine/core/seeded_random.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/screens/survival/ui_buy_card.h"

namespace {

using game::e_card_type;

// The table rows keep their type as a plain integer, so the enum is cast once here for both card
// builders.
constexpr std::int32_t type_of(e_card_type t) { return static_cast<std::int32_t>(t); }

// Sets id and type alone. The other fields keep whatever the struct starts with, so these cases
// cannot hinge on them.
game::s_t_exp_flop flop(std::int32_t id, e_card_type type) {
    game::s_t_exp_flop f;
    f.m_id = id;
    f.m_type = type_of(type);
    return f;
}

// Three slots dealt in order, as the popup deals them.
std::vector<const game::s_t_exp_flop*> level_deal(
    const std::vector<game::s_t_exp_flop>& table, const game::s_t_exp_part& part,
    const std::vector<std::pair<const game::s_t_exp_flop*, std::int32_t>>& owned) {
    // All three slots start null and fill from the left. Each slot is built with `shown` as it
    // stands, so the second sees the first card and the third sees both; that is what lets a slot
    // avoid repeating a card. The returned pointers point into `table`, which must outlive them.
    std::vector<const game::s_t_exp_flop*> shown(3, nullptr);
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = game::level_card_slot(table, part, owned, shown, {}).deal();
    return shown;
}

TEST(level_card_draw, deals_only_what_the_round_row_the_limits_and_the_caps_allow) {
    struct draw_case {
        const char* what;
        // Flat pairs of card type and weight: {1, 50, 2, 50} gives skills and buffs 50 each. A
        // type that is not listed is not drawn by weight.
        std::vector<std::int32_t> rate;
        std::int32_t stars;
        std::vector<game::s_t_exp_flop> table;
        // The index is a position in this case's table, not a card id: {0, 2} means the card at
        // table[0] is owned twice.
        std::vector<std::pair<std::size_t, std::int32_t>> owned;  // table index, count
        // Every dealt slot's card (null: empty) and the owned count behind it.
        std::function<void(const game::s_t_exp_flop*, std::int32_t)> check;
        // Tested only when true; false makes no claim that cards repeat.
        bool distinct;   // the three slots hold three different cards
        // An exact count over the whole three-slot deal, so 3 means that every slot ran into the
        // bound.
        int bound_logs;  // the no-card line per deal
    };
    // The order matters, since the cases name owned cards by position: 0-3 are skills 10-13, 4-7
    // buffs 20-23, 8 the trap, 9 and 10 the fillers.
    const auto skills_and_buffs = [] {
        std::vector<game::s_t_exp_flop> t;
        for (std::int32_t i = 0; i < 4; ++i) t.push_back(flop(10 + i, e_card_type::Skill));
        for (std::int32_t i = 0; i < 4; ++i) t.push_back(flop(20 + i, e_card_type::Buff));
        t.push_back(flop(30, e_card_type::Trap));
        t.push_back(flop(100, e_card_type::FillSkill));
        t.push_back(flop(101, e_card_type::FillItem));
        return t;
    };
    // `stars` is captured by value because the returned check is called long after this lambda has
    // returned.
    const auto capped = [](std::int32_t stars) {
        return [stars](const game::s_t_exp_flop* c, std::int32_t n) {
            ASSERT_TRUE(c);
            EXPECT_LT(n, stars) << c->m_id;
        };
    };
    const draw_case cases[] = {
        {"skills and buffs by even weights, never twice", {1, 50, 2, 50}, 3, skills_and_buffs(), {},
         [](const game::s_t_exp_flop* c, std::int32_t) {
             // The table also holds a trap and two fillers. The row lists no trap and legal cards
             // remain, so none of those three may show up.
             ASSERT_TRUE(c);
             EXPECT_TRUE(c->m_type == 1 || c->m_type == 2) << c->m_id;
         },
         true, 0},
        {"weights of zero with a legal card draw buffs", {1, 0, 3, 0}, 3, skills_and_buffs(), {},
         [](const game::s_t_exp_flop* c, std::int32_t) {
             // The row names skills and traps only, both at weight 0, yet buffs must come: with no
             // weight to draw by, the type falls to 2.
             ASSERT_TRUE(c);
             EXPECT_EQ(c->m_type, 2) << c->m_id;
         },
         true, 0},
        {"a card at the row's stars is never dealt", {1, 100}, 2, skills_and_buffs(), {{0, 2}}, capped(2), true, 0},
        // The one card goes to the first slot; the others reach the bound with no filler to give.
        {"under more stars an owned card levels on", {1, 100}, 3, {flop(10, e_card_type::Skill)}, {{0, 2}},
         [](const game::s_t_exp_flop* c, std::int32_t n) {
             // Null is accepted because only one slot can hold the card. Its count of 2 is still
             // under the 3 stars, so it stays legal once per deal.
             if (c) {
                 EXPECT_EQ(n, 2);
             }
         },
         false, 2},
        {"four skills owned keep new skills out, the four still level", {1, 100}, 3,
         {flop(10, e_card_type::Skill), flop(11, e_card_type::Skill), flop(12, e_card_type::Skill),
          flop(13, e_card_type::Skill), flop(14, e_card_type::Skill), flop(15, e_card_type::Skill)},
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}},
         [](const game::s_t_exp_flop* c, std::int32_t n) {
             // Skills 14 and 15 are in the table but not owned, so they would arrive with a count
             // of 0. Requiring 1 proves that the card is one of the four owned.
             ASSERT_TRUE(c);
             EXPECT_EQ(c->m_type, 1);
             EXPECT_EQ(n, 1) << c->m_id;
         },
         true, 0},
        {"three traps owned keep a fourth out", {3, 100}, 3,
         {flop(30, e_card_type::Trap), flop(31, e_card_type::Trap), flop(32, e_card_type::Trap),
          flop(33, e_card_type::Trap)},
         {{0, 2}, {1, 2}, {2, 2}},
         [](const game::s_t_exp_flop* c, std::int32_t) {
             // Three legal traps for three slots: together with `distinct`, each deal must show
             // 30, 31 and 32 in some order.
             ASSERT_TRUE(c);
             EXPECT_NE(c->m_id, 33);
         },
         true, 0},
        {"everything capped deals fillers, one filler in several slots", {1, 100, 2, 100}, 2, skills_and_buffs(),
         {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}},
         [](const game::s_t_exp_flop* c, std::int32_t) {
             // All eight skills and buffs sit at the 2-star cap and the row does not list the
             // trap, so fillers come at once, without the bound's log line. With two fillers for
             // three slots, one has to repeat.
             ASSERT_TRUE(c);
             EXPECT_GE(c->m_type, 100);
         },
         false, 0},
        // The trap stays legal, so the deal keeps to skills it may not give: the bound ends it.
        {"a legal card of weight 0 leaves the drawn type to the bound and a filler", {1, 100, 3, 0}, 3,
         skills_and_buffs(), {{0, 3}, {1, 3}, {2, 3}, {3, 3}},
         [](const game::s_t_exp_flop* c, std::int32_t) {
             // Differs from the case before in one point: the row lists the trap, at weight 0.
             // That one legal card stops the early switch to fillers, so each slot logs the bound
             // first and gets its filler afterwards.
             ASSERT_TRUE(c);
             EXPECT_GE(c->m_type, 100);
         },
         false, 3},
        {"no filler rows leave the slot empty at the bound", {1, 100, 3, 0}, 3,
         {flop(10, e_card_type::Skill), flop(11, e_card_type::Skill), flop(12, e_card_type::Skill),
          flop(13, e_card_type::Skill), flop(14, e_card_type::Skill), flop(30, e_card_type::Trap)},
         {{0, 3}, {1, 3}, {2, 3}, {3, 3}}, [](const game::s_t_exp_flop* c, std::int32_t) { EXPECT_FALSE(c); },
         false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // World, seed and log capture are made anew for each case, so its draws do not depend on
        // which cases ran before.
        engine::world w;
        engine::testing::seeded_random seed{11};
        engine::log::capture log;
        game::s_t_exp_part part;
        part.m_rate = c.rate;
        part.m_stars = c.stars;
        std::vector<std::pair<const game::s_t_exp_flop*, std::int32_t>> owned;
        // These pointers go into the case's own table, the same one the deal reads, so owned and
        // dealt cards can be matched by address.
        for (const auto& [index, count] : c.owned) owned.emplace_back(&c.table[index], count);
        for (int deal = 0; deal < 20; ++deal) {
            // The expected count is per deal, so lines from the previous deal must go first.
            log.clear();
            const auto shown = level_deal(c.table, part, owned);
            // Null counts as one value here: a lone card beside two empty slots gives a size of 2.
            std::set<const game::s_t_exp_flop*> different(shown.begin(), shown.end());
            if (c.distinct) {
                EXPECT_EQ(different.size(), 3u);
            }
            for (const game::s_t_exp_flop* card : shown) {
                // Stays 0 for an empty slot and for a card that is not owned.
                std::int32_t n = 0;
                for (const auto& [o, count] : owned)
                    if (o == card) n = count;
                // A failed ASSERT inside a check leaves only that lambda; the remaining slots and
                // deals are still tested.
                c.check(card, n);
            }
            const auto& lines = log.entries();
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [](const auto& e) { return e.text == game::no_legal_card; }),
                      c.bound_logs);
        }
    }
}

// `uid` names the line and is shared by its qualities, while `id` is unique to one quality. Every
// card gets the same rate, so it cannot favour one over another.
game::s_t_shop_card shop_card(std::int32_t id, e_card_type type, std::int32_t uid, std::int32_t quality) {
    game::s_t_shop_card c;
    c.m_id = id;
    c.m_type = type_of(type);
    c.m_uid = uid;
    c.m_quality = quality;
    c.m_rate = 10;
    return c;
}

TEST(shop_card_draw, offers_a_lines_next_quality_within_the_row_and_the_type_limits) {
    struct shop_case {
        const char* what;
        std::vector<game::s_t_shop_card> table;
        std::vector<std::size_t> owned;  // table indexes
        // Type and weight pairs again: {1, 10} leaves skills as the only type.
        std::vector<std::int32_t> type_pro;
        std::int32_t quality_max;
        std::function<void(const game::s_t_shop_card*)> check;
        int bound_logs;
    };
    std::vector<game::s_t_shop_card> lines;
    for (std::int32_t uid = 1; uid <= 9; ++uid)
        for (std::int32_t q = 1; q <= 2; ++q) lines.push_back(shop_card(uid * 10 + q, e_card_type::Skill, uid, q));
    std::vector<std::size_t> eight;  // quality 1 of lines 1-8
    for (std::size_t i = 0; i < 16; i += 2) eight.push_back(i);
    const shop_case cases[] = {
        {"an owned line offers its next quality only", {shop_card(11, e_card_type::Skill, 1, 1),
                                                       shop_card(12, e_card_type::Skill, 1, 2)},
         {0}, {1, 10}, 2, [](const game::s_t_shop_card* c) {
             ASSERT_TRUE(c);
             EXPECT_EQ(c->m_id, 12);
         },
         0},
        {"the row's quality cap holds the next quality back", {shop_card(11, e_card_type::Skill, 1, 1),
                                                              shop_card(12, e_card_type::Skill, 1, 2)},
         {0}, {1, 10}, 1, [](const game::s_t_shop_card* c) { EXPECT_FALSE(c); }, 1},
        {"eight skill lines keep a ninth out, their next qualities stay", lines, eight, {1, 10}, 2,
         [](const game::s_t_shop_card* c) {
             ASSERT_TRUE(c);
             EXPECT_EQ(c->m_quality, 2);
             EXPECT_NE(c->m_uid, 9);
         },
         0},
        {"one fixed-bonus line keeps the others out; once-cards stay offerable",
         {shop_card(41, e_card_type::AttFixed, 4, 1), shop_card(51, e_card_type::AttFixed, 5, 1),
          shop_card(71, e_card_type::OnceSkill, 7, 1)},
         {0}, {4, 10, 5, 10}, 3, [](const game::s_t_shop_card* c) {
             // Card 41 is owned with no higher quality in the table, and 51 would open a second
             // fixed-bonus line, which leaves 71.
             ASSERT_TRUE(c);
             EXPECT_EQ(c->m_id, 71);
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::world w;
        engine::testing::seeded_random seed{5};
        engine::log::capture log;
        game::s_t_shop_card_pro pro;
        pro.m_type_pro = c.type_pro;
        pro.m_quality_max = c.quality_max;
        std::vector<std::pair<std::int32_t, const game::s_t_shop_card*>> owned;
        // Keyed by line, so an owned card stands for its whole line and its quality tells which
        // one comes next.
        for (std::size_t i : c.owned) owned.emplace_back(c.table[i].m_uid, &c.table[i]);
        // Shared by all cases; the eight-line case owns exactly as many skill lines as fit.
        game::card_limits limits{8, 8, 8, 0};
        for (int deal = 0; deal < 20; ++deal) {
            log.clear();
            // A single empty slot, so no other dealt card can influence the draw.
            std::vector<const game::s_t_shop_card*> shown(1, nullptr);
            const game::s_t_shop_card* card = game::shop_card_slot(c.table, pro, owned, shown, limits).deal();
            c.check(card);
            const auto& entries = log.entries();
            const auto logged = std::count_if(entries.begin(), entries.end(),
                                              [](const auto& e) { return e.text == game::no_legal_card; });
            EXPECT_EQ(logged, c.bound_logs);
        }
    }
}

TEST(card_shop, the_re_deal_price_grows_with_the_slots_left_the_re_deals_and_the_row) {
    struct price_case {
        std::int32_t price, card_num, reset_num;
        float num_rate, refresh_rate;
        std::int32_t expected;
    };
    // Rows differ in few inputs so that each effect shows: one re-deal lifts 2 to 4, one slot
    // fewer lowers that 4 to 3, and no slots left cost 0 even after four re-deals.
    const price_case cases[] = {
        {100, 3, 0, 2.0f, 1.0f, 2},  {100, 3, 1, 2.0f, 1.0f, 4}, {100, 2, 1, 2.0f, 1.0f, 3},
        {250, 3, 2, 2.0f, 1.0f, 13}, {100, 0, 4, 2.0f, 1.0f, 0},
        // The sample constants: at the opening, after the first buy (row 2), after a re-deal.
        {100, 3, 0, 1.2f, 1.5f, 3},  {125, 2, 0, 1.2f, 1.5f, 3}, {125, 3, 1, 1.2f, 1.5f, 5},
    };
    // The failure text names the three integers only. 100 3 0 fits two rows, told apart by their
    // expected 2 and 3.
    for (const auto& c : cases)
        EXPECT_EQ(game::card_reset_price(c.price, c.card_num, c.reset_num, c.num_rate, c.refresh_rate), c.expected)
            << c.price << " " << c.card_num << " " << c.reset_num;
}

}  // namespace
