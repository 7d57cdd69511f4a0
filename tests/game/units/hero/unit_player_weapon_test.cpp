// The hero's weapon: regeneration after a quiet spell, wear to breaking, sheathing and drawing.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/units/hero_world.h"

namespace hero_test {
namespace {

// Checks the weapon in two ways: regeneration is driven by direct calls of recover_durability with
// no frame run, while sheathing, drawing and breaking run real frames so that delayed actions and
// bus messages come due. The weapon is a child object under both the hand and the back holder, and
// the tests read which of the two is active.
class weapon : public hero_world {
protected:
    void SetUp() override {
        hero_world::SetUp();
        // Read after the base set-up, which creates the hero; a failed assertion in here keeps the
        // test body from running.
        max = data().get_max_durability();
        hand = control->m_hand_weapon.get();
        back = control->m_back_weapon.get();
        ASSERT_TRUE(hand && back);
    }
    game::unit_data& data() { return *hero->m_data; }
    int weapon_state() const { return hero->get_animator_int("weapon"); }
    // `ms` of game time through the regeneration step alone, in 125-ms steps (exact in floats).
    void quiet(int ms) {
        // A time that is no multiple of 125 would be rounded up to the next step.
        for (int t = 0; t < ms; t += 125) control->recover_durability(0.125f);
    }
    bool shown(engine::object* holder, const char* child) const { return holder->find(child)->active_self(); }

    float max = 0.0f;
    engine::object* hand = nullptr;
    engine::object* back = nullptr;
};

TEST_F(weapon, regenerates_a_tenth_per_tick_after_the_quiet_time_then_every_interval) {
    // recovery_time 3000 ms, recovery_interval 500 ms, recovery_ratio 0.1
    for (auto [ms, ticks] : {std::pair{3000, 0}, {3500, 0}, {3625, 1}, {4125, 1}, {4250, 2}, {4875, 3}}) {
        data().set_durability(max * 0.5f);
        control->reset_recovery();
        quiet(ms);
        EXPECT_FLOAT_EQ(data().get_durability(), max * (0.5f + 0.1f * static_cast<float>(ticks))) << ms << " ms";
    }
}

TEST_F(weapon, any_loss_restarts_the_whole_wait) {
    data().set_durability(max * 0.5f);
    control->reset_recovery();
    quiet(3500);
    // The loss is one of hit points; durability stays at half, yet the wait starts over.
    data().cost_hp(1.0f);
    // Together 7 s have passed, enough for several ticks had the first 3.5 s still counted.
    quiet(3500);
    EXPECT_FLOAT_EQ(data().get_durability(), max * 0.5f);
    quiet(125);
    EXPECT_FLOAT_EQ(data().get_durability(), max * 0.6f);
}

TEST_F(weapon, wear_from_5_to_0_breaks_it_drops_the_defence_and_stops_regeneration) {
    data().set_durability(5.0f);
    control->m_attack_time = 2.0f;
    control->m_dffanse = true;
    // 5 - 4 = 1 leaves the weapon whole in state 1; the next point takes it to 0 and state 3.
    control->cost_durability(4.0f);
    EXPECT_EQ(weapon_state(), 1);
    control->cost_durability(1.0f);
    EXPECT_FLOAT_EQ(data().get_durability(), 0.0f);
    EXPECT_EQ(weapon_state(), 3);
    EXPECT_FLOAT_EQ(control->m_attack_time, 0.0f);
    EXPECT_FALSE(control->m_dffanse);
    EXPECT_EQ(hero->m_action_name, "weapon_damage");
    // The tip travels over the bus, so it needs frames to reach the listener.
    frame();
    frame();
    ASSERT_EQ(posted.count("set_defense_tip"), 1);
    const auto tip = std::find_if(posted.seen.begin(), posted.seen.end(),
                                  [](const auto& m) { return m.first == "set_defense_tip"; });
    EXPECT_EQ(tip->second, std::optional<bool>(true));
    // Nearly three times the usual wait: a weapon at 0 does not regenerate at all.
    quiet(10000);
    EXPECT_FLOAT_EQ(data().get_durability(), 0.0f);
}

TEST_F(weapon, sheathing_puts_it_on_the_back_after_0_7_s) {
    ASSERT_TRUE(shown(hand, "weapon"));
    control->put_weapon();
    EXPECT_FALSE(shown(hand, "weapon"));
    EXPECT_TRUE(shown(back, "show_effect"));
    EXPECT_FALSE(hand->find("hide_effect")->active_self());  // a copy plays, detached
    // 0.6 s and then 0.8 s in total bracket the delay of 0.7 s.
    seconds(0.6f);
    EXPECT_FALSE(shown(back, "weapon"));
    seconds(0.2f);
    EXPECT_TRUE(shown(back, "weapon"));
}

TEST_F(weapon, drawing_while_sheathing_cancels_the_back_weapon) {
    control->put_weapon();
    seconds(0.3f);
    control->out_weapon();
    EXPECT_TRUE(shown(hand, "weapon"));
    EXPECT_FALSE(shown(back, "show_effect"));
    // Well past the moment at which the cancelled action would have shown the weapon on the back.
    seconds(1.0f);
    EXPECT_FALSE(shown(back, "weapon"));
    EXPECT_EQ(bus().get_delay_action_num(), 0);
}

TEST_F(weapon, sheathing_is_refused_when_broken_or_already_on_the_back) {
    control->put_weapon();
    seconds(0.8f);
    // Drawn again first, so that the durability of 0 is the only ground for refusing the next
    // call.
    control->out_weapon();
    data().set_durability(0.0f);
    control->put_weapon();
    EXPECT_TRUE(shown(hand, "weapon"));
    data().set_durability(max);
    // Sets the sheathed state by hand, without the effect that put_weapon shows, so an active
    // show_effect can only come from the call under test.
    hand->find("weapon")->set_active(false);
    back->find("weapon")->set_active(true);
    control->put_weapon();
    EXPECT_FALSE(shown(back, "show_effect"));
    EXPECT_EQ(bus().get_delay_action_num(), 0);
}

TEST_F(weapon, hiding_and_showing_work_on_the_hand_bone) {
    engine::object* bone = hero->get_bone("R Hand_Weapon", true);
    control->hide_weapon();
    EXPECT_FALSE(bone->active_self());
    control->out_weapon();
    EXPECT_TRUE(bone->active_self());
}

TEST_F(weapon, the_work_state_and_the_tool_box) {
    control->work_state();
    EXPECT_TRUE(control->m_working);
    control->fight_state();
    EXPECT_FALSE(control->m_working);
    engine::object* box = hero->get_bone("tool_box", true);
    box->create_child("hammer");
    control->hide_tool_box();
    // The children are gone only once a frame has run.
    frame();
    EXPECT_TRUE(box->children().empty());
}

}  // namespace
}  // namespace hero_test
