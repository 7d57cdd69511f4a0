// The hero's lamp on the sample hero: readying, the burn, oil, switching, multipliers and the
// lamp table's rule that attributes and values pair up.
#include "game/data/date_time.h"
#include "game/units/hero/unit_light.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/data/tables/table_texts.h"
#include "game/core/cmessage_center.h"
#include "game/data/game_data.h"
#include "game/data/table_error.h"
#include "game/data/tables/units.h"
#include "game/profile/player.h"
#include "game/units/controlled_hero.h"

namespace {

using control_test::controlled_hero;

// Sample rows: burn times 0, 60, 120, 180 and 240 s for levels 0 to 4.
class hero_lamp : public controlled_hero {
protected:
    // A missing lamp throws here, so the test fails before its body runs and the bodies can use
    // lamp without a null check. The listener is registered by address, which ties its
    // registration to the life of this fixture.
    hero_lamp() {
        lamp = hero->m_light.get();
        if (!lamp) throw std::runtime_error("the sample hero carries no lamp");
        auto* bus = game::cmessage_center::instance();
        bus->add_handle(&listener);
    }
    // The destructor body runs before the members are destroyed, so the bus lets go of listener
    // while it still exists. Keep the removal here: a later message would otherwise reach a dead
    // object.
    ~hero_lamp() override {
        if (auto* bus = game::cmessage_center::instance()) bus->remove_handle(&listener);
    }
    static std::string text(const char* id) { return game::game_data::instance().get_t_language(id); }
    // Hands over the tips gathered since the last call and empties the list, so calling it and
    // dropping the result is also the way to discard tips left by a set-up.
    std::vector<std::string> tips_shown() {
        std::vector<std::string> t = tips->texts;
        tips->texts.clear();
        return t;
    }

    struct switch_listener : game::IMessage {
        int switched_on = 0;
        // Counts only the switch-on messages: the first flag must be true, and a message without
        // flags is passed over before the index is read.
        void message(game::s_message& msg) override {
            if (msg.m_type == "switch_lamp" && !msg.m_bools.empty() && msg.m_bools[0]) ++switched_on;
        }
    } listener;
    game::unit_light* lamp = nullptr;
};

TEST_F(hero_lamp, its_time_text_gives_minutes_and_seconds_each_in_two_digits) {
    // Minutes are not carried into hours, so 3600 gives "60:00"; 754 is 12 * 60 + 34 and gives
    // "12:34".
    for (const auto& [seconds, text] : std::vector<std::pair<int, std::string>>{
             {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {754, "12:34"}, {3599, "59:59"}, {3600, "60:00"}}) {
        lamp->set_time(seconds);
        EXPECT_EQ(lamp->m_time_text(), text) << seconds;
    }
}

TEST_F(hero_lamp, it_starts_at_its_level_away_from_home_and_full_at_home) {
    EXPECT_EQ(lamp->m_brightness, 0);
    EXPECT_TRUE(hero->owner().find("model/lamp_lit")->active_self());
    // The flag has to be set before restart(), which reads it to choose between an empty lamp and
    // the top level with its 240 seconds.
    root->m_player.get()->m_at_home = true;
    int off_actions = 0;
    lamp->m_off_action.push_back([&] { ++off_actions; });
    lamp->restart();
    EXPECT_EQ(lamp->m_brightness, 4);
    EXPECT_EQ(lamp->m_time(), 240);
    EXPECT_EQ(off_actions, 1);
    EXPECT_TRUE(hero->owner().find("model/lamp_lit")->active_self());
    EXPECT_FALSE(hero->owner().find("model/lamp_dark")->active_self());
    frames(130);  // two burn steps
    EXPECT_EQ(lamp->m_time(), 240) << "no burn at home";
}

TEST_F(hero_lamp, a_level_burns_a_second_a_step_then_drops) {
    lamp->set_brightness(1);
    ASSERT_EQ(lamp->m_time(), 60);
    int updates = 0;
    lamp->m_action_update.push_back([&] { ++updates; });
    frames(121);  // the steps of two seconds, or three by the timer's phase
    // The seconds burned are measured, not assumed, because the timer's phase decides between two
    // and three; the update count is then held to that same number.
    const int burned = 60 - lamp->m_time();
    EXPECT_GE(burned, 2);
    EXPECT_LE(burned, 3);
    EXPECT_EQ(updates, burned);
    EXPECT_EQ(lamp->m_time_text(), game::minutes_seconds_text(lamp->m_time()));
    while (lamp->m_time() > 1) lamp->time();
    // The loop calls time() directly, so the steps no longer depend on the timer. With one second
    // left, 59 steps are spent and the level still stands without a tip.
    EXPECT_EQ(lamp->m_brightness, 1);
    EXPECT_TRUE(tips_shown().empty());
    lamp->time();  // the sixtieth second
    EXPECT_EQ(lamp->m_brightness, 0);
    EXPECT_EQ(tips_shown(), std::vector<std::string>{text("100008")});
    EXPECT_EQ(lamp->m_time(), 0);
    // The step that drops the level also runs the update actions, so the whole burn of 60 seconds
    // gives 60 updates; the call on the empty lamp adds none.
    EXPECT_EQ(updates, 60);
    lamp->time();
    EXPECT_EQ(updates, 60) << "an empty lamp does not burn";

    lamp->set_brightness(2);
    root->m_time_event_pause = true;
    // The event pause holds even for a direct call: the 120 seconds of level 2 stay whole.
    lamp->time();
    EXPECT_EQ(lamp->m_time(), 120);
}

TEST_F(hero_lamp, oil_raises_the_level_or_refills_the_burn) {
    struct oil_case {
        bool off;
        int level;  // the level, or the kept level while off
        int level_after;
        int time_after;
        const char* tip;
        int switch_posts;
    };
    // Oil adds one level up to 4. From level 0 the new level brings its own 60 seconds, from level
    // 2 the remaining 100 stay, and at level 4 the burn goes back to 240. Only the lamp that is
    // off and empty posts a switch-on.
    const oil_case cases[] = {
        {false, 0, 1, 60, "100009", 0},
        {false, 2, 3, 100, "100009", 0},  // the burn time is kept
        {false, 4, 4, 240, "100155", 0},
        {true, 0, 1, 60, nullptr, 1},
        {true, 2, 3, 100, nullptr, 0},
        {true, 4, 4, 240, "100175", 0},
    };
    root->m_time_event_pause = true;  // no burn step between the oil and the checks
    for (const oil_case& c : cases) {
        // The order matters: a lamp that is off refuses a new level, so it is switched on first,
        // and set_brightness loads the level's own burn time, so the 100 seconds are set after it.
        lamp->switch_lamp(true);
        lamp->set_brightness(c.level);
        lamp->set_time(100);
        if (c.off) lamp->switch_lamp(false);
        tips_shown();
        listener.switched_on = 0;
        lamp->add_oil();
        frames(1);
        EXPECT_EQ(lamp->m_real_brightness(), c.level_after) << c.off << c.level;
        EXPECT_EQ(lamp->m_time(), c.time_after) << c.off << c.level;
        EXPECT_EQ(tips_shown(), c.tip ? std::vector<std::string>{text(c.tip)} : std::vector<std::string>{})
            << c.off << c.level;
        EXPECT_EQ(listener.switched_on, c.switch_posts) << c.off << c.level;
        // Oil leaves m_pause as it was in each row, even in the one that posts a switch-on.
        EXPECT_EQ(lamp->m_pause, c.off);
    }
}

TEST_F(hero_lamp, switching_off_keeps_the_level_and_refuses_a_new_one) {
    lamp->set_brightness(3);
    lamp->switch_lamp(false);
    EXPECT_EQ(lamp->m_brightness, 0);
    EXPECT_EQ(lamp->m_real_brightness(), 3);
    EXPECT_FALSE(hero->owner().find("model/lamp_lit")->active_self());
    EXPECT_TRUE(hero->owner().find("model/lamp_dark")->active_self());
    // The level given while off is dropped, not stored for later: switching on brings back 3, not
    // 1.
    lamp->set_brightness(1);
    lamp->switch_lamp(true);
    EXPECT_EQ(lamp->m_brightness, 3);
    EXPECT_TRUE(hero->owner().find("model/lamp_lit")->active_self());
}

TEST_F(hero_lamp, multipliers_take_the_last_listing_and_a_level_without_a_row_reads_none) {
    auto& rows = game::game_data::instance().m_light;
    rows.resize(4);  // levels 0 to 3
    // Attributes and values pair by index. Attribute 9 is listed twice, and the later 1.4 replaces
    // 1.2; the two are not multiplied to 1.68. An unlisted attribute reads the neutral 1.0.
    rows[2].m_atts = {9, 13, 9};
    rows[2].m_values = {1.2f, 0.5f, 1.4f};
    lamp->set_brightness(2);
    EXPECT_FLOAT_EQ(lamp->get_att(static_cast<game::e_unit_attribute>(9)), 1.4f);
    EXPECT_FLOAT_EQ(lamp->get_att(static_cast<game::e_unit_attribute>(13)), 0.5f);
    EXPECT_FLOAT_EQ(lamp->get_att(static_cast<game::e_unit_attribute>(3)), 1.0f);
    // With four rows, 4 is the first level past the end, 9 lies well past it and -1 lies below the
    // start. Each must give a null row, no burn time and neutral multipliers, without an index
    // outside the table.
    for (const int level : {4, -1, 9}) {
        lamp->set_brightness(level);
        EXPECT_EQ(lamp->get_t_Light(), nullptr) << level;
        EXPECT_EQ(lamp->m_time(), 0) << level;
        EXPECT_FLOAT_EQ(lamp->get_att(static_cast<game::e_unit_attribute>(9)), 1.0f) << level;
    }
}

TEST(lamp_table, attributes_and_values_must_pair_up) {
    const std::string header = "id,brightness,time,atts,values\n";
    const auto rows = table_texts::rows_of<game::s_t_light>(header + "0,0.5,60,9|13,1.1|0.9\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].m_values.size(), 2u);
    // The first row is one value short and the second one attribute short. Both are reported at
    // column 4, which is values when id counts as 0, even where atts is the shorter list.
    for (const char* bad : {"0,0.5,60,9|13,1.1\n", "0,0.5,60,9,1.1|0.9\n"}) {
        try {
            table_texts::rows_of<game::s_t_light>(header + bad);
            // Reached only when the bad row is accepted, since the parse is expected to throw.
            ADD_FAILURE() << bad;
        } catch (const game::table_failure& f) {
            EXPECT_EQ(f.error().column, 4) << bad;
            EXPECT_NE(f.error().reason.find("values must pair with atts"), std::string::npos) << f.what();
        }
    }
}

}  // namespace
