// The defeat screen's offers, pressed through its buttons after a real death of the hero.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/data/tables/shop.h"
#include "game/ui/ui_manager.h"
#include "game/units/core/unit_data.h"
#include "game/units/hero_world.h"
#include "game/world/scene_manager.h"

namespace hero_test {
namespace {

using game::e_defeated_reason;
using game::e_res_slot;

// Kills the hero, opens the defeat screen through the UI manager and presses its real buttons,
// then checks the outcome in the profile, the hero, the map and the saved document. A death goes
// through die(), which also waits until the buttons are there to press. Paying, reviving and
// counting the revive do not all happen at the press, so tests step game time between their
// checks. Several tests depend on the screen being closed before the next death.
class defeat : public hero_world {
protected:
    engine::object& screen() { return *root->m_ui_root->find("ui_defeated"); }
    engine::object* child(const char* path) { return screen().find(path); }
    // The path must exist, since the result of find is used unchecked. A failed assertion leaves
    // only this method, and the calling test goes on.
    void press(const char* path) { ASSERT_TRUE(child(path)->get_component<engine::button>()->click()) << path; }
    std::string tip_text() { return child("button_root/revive/tip")->get_component<engine::text>()->get_text(); }
    void die(e_defeated_reason reason = e_defeated_reason::PlayerDied) {
        kill(*hero);
        root->m_ui_manager->show_defeated(reason);
        seconds(1.1f);  // the buttons show after the delay
    }
    void set_diamonds(std::int32_t n) {
        // The whole balance is taken away first, so the result is exactly n whatever the profile
        // began with.
        profile->sub_res(e_res_slot::e_res_slot_diamond, profile->get_res(e_res_slot::e_res_slot_diamond));
        profile->add_res(e_res_slot::e_res_slot_diamond, n);
    }
    std::int32_t diamonds() { return profile->get_res(e_res_slot::e_res_slot_diamond); }
    std::string lang(const char* key, std::int32_t n) { return game::game_data::instance().get_t_language(key, n); }
};

TEST_F(defeat, each_paid_revive_costs_the_next_price_row_until_the_vip_allowance_is_spent) {
    profile->set_vip(1);
    ASSERT_EQ(profile->get_t_vip()->m_reborn_num, 2);
    // 200 covers both prices, 30 + 60, and leaves 110, so the purse is not empty when the third
    // defeat offers no revive.
    set_diamonds(200);
    const std::int32_t prices[] = {30, 60};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        die();
        EXPECT_TRUE(child("button_root")->active_self());
        // The tip counts the revives still to be had, this one included: 2 on the first defeat, 1
        // on the second.
        EXPECT_EQ(tip_text(), lang("t_localization_256", 2 - i));
        ASSERT_TRUE(child("button_root/revive")->active_self());
        const std::int32_t before = diamonds();
        press("button_root/revive");
        EXPECT_EQ(diamonds(), before - prices[i]);
        EXPECT_FALSE(screen().active_self());
        // The diamonds go at the press, but the count still reads i here and becomes i + 1 within
        // the next 0.3 seconds.
        EXPECT_EQ(profile->m_reborn_count, i) << "counted only at the revive event";
        seconds(0.3f);
        EXPECT_FALSE(hero->is_die());
        EXPECT_EQ(profile->m_reborn_count, i + 1);
        // The revive has to run out and lift the pause before the next pass kills the hero again.
        seconds(2.0f);
        EXPECT_FALSE(root->m_game_pause);
    }
    die();
    EXPECT_FALSE(child("button_root/revive")->active_self()) << "both revives spent";
}

TEST_F(defeat, a_fallen_guard_never_offers_a_revive_and_too_few_diamonds_buy_none) {
    die(e_defeated_reason::GuardFall);
    EXPECT_FALSE(child("button_root/revive")->active_self());
    // No button closed the screen, and a player's death is ignored while it is open, so without
    // this the revive button would stay hidden from the guard's fall.
    screen().set_active(false);
    // 5 is below the first price of 30. The button is still offered and takes the click; it is the
    // purchase that fails.
    set_diamonds(5);
    die();
    press("button_root/revive");
    EXPECT_EQ(diamonds(), 5);
    EXPECT_TRUE(screen().active_self()) << "the screen stays";
    EXPECT_TRUE(hero->is_die());
}

TEST_F(defeat, a_second_hero_death_while_open_or_a_defeat_at_camp_does_nothing) {
    die(e_defeated_reason::PlayerDied);
    // Hidden by hand as a marker: if the second call set the screen up again, the button would
    // come back.
    child("button_root/revive")->set_active(false);
    root->m_ui_manager->show_defeated(e_defeated_reason::PlayerDied);
    EXPECT_FALSE(child("button_root/revive")->active_self()) << "ignored";
    // With the screen closed, the rule about an open screen no longer applies, so being at home is
    // what must keep it shut.
    screen().set_active(false);
    profile->m_at_home = true;
    root->m_ui_manager->show_defeated(e_defeated_reason::GuardFall);
    EXPECT_FALSE(screen().active_self());
}

TEST_F(defeat, home_counts_the_death_weakens_and_saves_the_defeat) {
    hero->m_data->m_level = 12;  // weakness comes from level 10
    die();
    // Read after the death and before the press, so the added one can only come from going home.
    const std::int32_t deaths = profile->m_die_times;
    press("button_root/home");
    EXPECT_FALSE(screen().active_self());
    EXPECT_EQ(profile->m_die_times, deaths + 1);
    EXPECT_TRUE(profile->m_defeated);
    EXPECT_TRUE(profile->m_weak());
    const std::string saved = g.store.get_string(game::game_data::instance().m_save_id());
    // The closing quote is part of the search, so a count of 1 is not found inside 12.
    EXPECT_NE(saved.find("die_times=\"" + std::to_string(deaths + 1) + "\""), std::string::npos) << saved.substr(0, 300);
}

TEST_F(defeat, continue_restores_the_round_record_and_leaves_the_hero_off) {
    hero->m_data->write_record();
    const float recorded = hero->m_data->get_hp();
    game::scene_manager& map = *root->m_scene_tile.get();
    // Set by hand in place of a round's beginning, with the clock moved on to 50 so that a return
    // to 12 can be seen.
    map.m_record_time = 12.0f;  // the current round began at 12 s
    map.m_time = 50.0f;
    die();
    press("button_root/continue");
    EXPECT_FALSE(screen().active_self());
    EXPECT_FALSE(hero->is_die());
    EXPECT_FLOAT_EQ(hero->m_data->get_hp(), recorded);
    EXPECT_FALSE(hero->owner().active_self()) << "the round's event places it again";
    EXPECT_FALSE(root->m_game_pause);
    EXPECT_FLOAT_EQ(map.m_time, 12.0f) << "the map's clock goes back to the round's start";
}

TEST_F(defeat, continue_goes_back_to_what_the_round_recorded_as_it_began_after_the_revive) {
    game::scene_manager& map = *root->m_scene_tile.get();
    game::unit_data& data = *hero->m_data;
    // 60% and 40% differ from each other and from full, so neither a plain full revive nor a
    // mix-up of the two values would pass.
    data.set_hp(data.get_att(game::e_unit_attribute::e_max_hp) * 0.6f);
    data.set_mp(data.get_att(game::e_unit_attribute::e_max_mp) * 0.4f);
    const float hp = data.get_hp(), mp = data.get_mp();
    map.m_time = 12.0f;
    map.next_event();  // a round begins: the hero is recorded as it stands
    // The values are changed after the round's record, so going back to those at death would fail:
    // health would be 30% of the maximum, not 60%.
    data.set_hp(hp / 2);
    data.set_mp(0.0f);
    map.m_time = 50.0f;
    die();
    press("button_root/continue");
    // The full revive comes first, the record after it: the hero is as the round found it.
    EXPECT_FLOAT_EQ(data.get_hp(), hp);
    EXPECT_FLOAT_EQ(data.get_mp(), mp);
    EXPECT_FALSE(hero->is_die());
    EXPECT_FLOAT_EQ(map.m_time, 12.0f);
}

}  // namespace
}  // namespace hero_test
