// The hero's controller: input turned by the camera's yaw, the target it picks, the attack
// window, defence, and the skill queue with its checks, tips and shared cool-down.
#include "game/units/hero/unit_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/animator.h"
#include "engine/ui/joystick.h"
#include "game/combat/buffer.h"
#include "game/combat/skill.h"
#include "game/core/cmessage_center.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/world/camera_control.h"
#include "game/world/camera_root.h"
#include "game/units/controlled_hero.h"

namespace {

using control_test::controlled_hero;

// Puts the hero's controller through its moves in a started game: a test sets sticks, keys,
// enemies or skills, steps whole frames of a sixtieth of a second, then reads the controller's
// fields, the animator's flags, the mana and the tips. Movement, targets and defence are worked
// out inside a frame, so a check made before one would see the old state. release_skill differs:
// it checks, pays and queues at once, and a later frame starts the queued skill. The fixture
// builds on controlled_hero and adds the learning of skills and the push of the stick.
constexpr std::int32_t whirl_id = 10000200;   // 20 mana, release time 1 s, cool-down 8 s
constexpr std::int32_t charge_id = 10000300;  // 25 mana
constexpr std::int32_t heal_id = 10000400;    // 30 mana

class hero_control : public controlled_hero {
protected:
    // A level-1 skill learnt through the profile and put in a free slot, as the skills screen
    // does. The first one given takes the sample hero's own skills off their slots, so the given
    // ones fill the slots in order.
    std::shared_ptr<game::skill> give(std::int32_t id) {
        game::player& profile = *root->m_player.get();
        // Emptying happens on the first call only; done again, it would take the skills given
        // earlier off their slots.
        if (!slots_emptied) {
            for (const auto& s : hero->m_data->m_skills)
                if (s && s->m_use) profile.set_skill_use_status(*s, false);
            slots_emptied = true;
        }
        profile.add_skill(hero, id, 1);
        for (const auto& s : hero->m_data->m_skills)
            if (s && s->m_id == id) {
                // A refused up_skill is recorded as a failure but the skill is still returned,
                // while an id that never reached the hero's list throws and ends the test.
                EXPECT_TRUE(profile.up_skill(*s)) << id;
                return s;
            }
        throw std::runtime_error("the profile did not learn skill " + std::to_string(id));
    }
    // The stick stays where it was put after the frame, so a test that wants the hero at rest must
    // walk({0, 0}) afterwards.
    void walk(glm::vec2 joystick) {
        in.set_joystick(joystick);
        frames(1);
    }
    float mp() const { return hero->m_data->get_mp(); }
    // Expected tips are looked up in the same language table, so a change of wording does not
    // break the tests.
    static std::string text(const char* id) { return game::game_data::instance().get_t_language(id); }
    game::camera_control& rig_control() { return *root->m_player_cam.get()->m_control.get(); }

private:
    // gtest builds a new fixture for each test, so this starts false every time.
    bool slots_emptied = false;
};

TEST_F(hero_control, the_hud_hands_its_joystick_to_the_hero) {
    const engine::object* hud = root->m_ui_root.get()->find("main_gui");
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->active_self());
    // Compares addresses: the controller must hold the HUD's own joystick object, not merely some
    // joystick.
    EXPECT_EQ(control->m_joy_move.get(), hud->find("joy_move")->get_component<engine::joystick>());
}

TEST_F(hero_control, the_joystick_turns_with_the_camera_yaw) {
    struct yaw_case {
        float yaw;
        glm::vec3 forward;
    };
    for (const yaw_case c : {yaw_case{0, {0, 0, 1}}, {90, {1, 0, 0}}, {180, {0, 0, -1}}, {270, {-1, 0, 0}}}) {
        rig_control().rotationX = c.yaw;
        g.w.step(2.0f);  // a long frame turns the pivot all the way
        // Half a push must stay half: at yaw 90 the stick (0, 0.5) becomes the move (0.5, 0, 0),
        // so a normalised direction would fail here.
        walk({0.0f, 0.5f});
        const engine::object* yaw = root->player_cam_object()->find("0");
        EXPECT_NEAR(yaw->get_transform().local_euler_angles().y, c.yaw, 1e-3f) << c.yaw;
        EXPECT_NEAR(glm::distance(control->m_move, c.forward * 0.5f), 0.0f, 1e-5f) << c.yaw;
    }
}

TEST_F(hero_control, keys_and_axes_win_over_the_joystick) {
    in.set_joystick({1.0f, 0.0f});
    in.press(engine::key::w);
    in.press(engine::key::s);  // a later key on the same axis wins
    frames(1);
    // The joystick's x of 1 must not leak in: with a key held, the move comes from the keys alone.
    EXPECT_EQ(control->m_move, glm::vec3(0, 0, -1));
    in.release(engine::key::w);
    in.release(engine::key::s);
    in.set_axis("Horizontal", 0.05f);  // inside the dead zone: the joystick drives
    frames(1);
    EXPECT_EQ(control->m_move, glm::vec3(1, 0, 0));
    // Once one axis leaves the dead zone both are taken as they are, so the 0.05 ignored a frame
    // ago now shows up in x.
    in.set_axis("Vertical", -0.8f);
    frames(1);
    EXPECT_NEAR(glm::distance(control->m_move, glm::vec3(0.05f, 0, -0.8f)), 0.0f, 1e-6f);
}

TEST_F(hero_control, while_walking_only_enemies_in_the_cone_ahead_are_targets) {
    struct cone_case {
        float degrees;  // off the walking direction
        glm::vec2 joystick;
        bool target;
    };
    // The 55 and 65 degree cases bracket the edge of the cone, and the enemy straight behind is
    // tried both walking and standing to show that the cone applies only to a moving hero.
    for (const cone_case c : {cone_case{0, {0, 1}, true},
                              {55, {0, 1}, true},
                              {65, {0, 1}, false},
                              {180, {0, 1}, false},
                              {180, {0, 0}, true}}) {  // standing: any direction
        game::unit_ex& e = enemy(at(c.degrees, 8.0f));
        walk(c.joystick);
        EXPECT_EQ(anim_bool("has_target"), c.target) << c.degrees;
        w.destroy(e.owner());
        // A frame at rest with the enemy gone, so that the next case does not inherit its target
        // or its walk.
        walk({0, 0});
    }
}

TEST_F(hero_control, standing_still_the_later_of_two_equally_near_enemies_is_the_target) {
    enemy({3, 0, 0});
    game::unit_ex& later = enemy({-3, 0, 0});
    // Created last but 11 m away, so it must lose: distance decides first, and the order of
    // creation only settles the tie at 3 m.
    enemy(at(0, 11.0f));
    control->m_skill_target = nullptr;  // a standing hero keeps the target it had
    walk({0, 0});
    EXPECT_EQ(control->m_skill_target.get(), &later);
    EXPECT_TRUE(anim_bool("has_target"));
}

TEST_F(hero_control, attack_strikes_an_enemy_within_five_metres_and_walks_past_one_further) {
    for (const float dis : {5.0f, 5.01f}) {
        walk({0, 0});
        // The round before may have moved and turned the hero. Both the transform and the
        // unit_move get the neutral rotation, so that each enemy really stands 45 degrees off the
        // walking direction.
        hero->owner().get_transform().set_position(glm::vec3(0.0f));
        hero->owner().get_transform().set_rotation(glm::quat(1, 0, 0, 0));
        hero->owner().get_component<game::unit_move>()->set_rotation(glm::quat(1, 0, 0, 0));
        // For 5.0 the centres are 6.0 m apart and the gap is 6.0 - 0.5 - 0.5 = 5.0, still in
        // reach; for 5.01 it is just out.
        game::unit_ex& e = enemy(at(45, dis + 1.0f));  // centres less both radii of 0.5
        control->attack_down();
        walk({0, 1});
        const glm::vec3 forward = hero->owner().get_transform().forward();
        if (dis <= 5.0f) {
            EXPECT_EQ(control->m_skill_target.get(), &e);
            EXPECT_NEAR(glm::distance(forward, glm::normalize(at(45, 1))), 0.0f, 1e-4f);
        } else {
            EXPECT_EQ(control->m_skill_target.get(), nullptr) << "walking forgets the target";
            EXPECT_NEAR(glm::distance(forward, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
        }
        // The window opens in both rounds: pressing attack does not depend on having someone in
        // reach.
        EXPECT_TRUE(anim_bool("start_attack"));
        w.destroy(e.owner());
        walk({0, 0});
        // 20 frames are a third of a second.
        frames(20);  // the window closes
        EXPECT_FALSE(anim_bool("start_attack"));
    }
}

TEST_F(hero_control, a_skill_waits_for_the_lock_then_starts_with_a_shared_cool_down) {
    auto whirl = give(whirl_id);
    auto charge = give(charge_id);
    const float full = mp();

    hero->set_animator_bool("lock", true);
    control->release_skill(whirl);
    EXPECT_EQ(control->m_skill, nullptr) << "a press under the lock is ignored";
    EXPECT_EQ(mp(), full);

    hero->set_animator_bool("lock", false);
    // The price is taken at the press, not at the start: the mana is already down by 20 while the
    // skill only sits in m_skill.
    control->release_skill(whirl);
    EXPECT_EQ(control->m_skill, whirl);
    EXPECT_EQ(mp(), full - 20);
    // The lock goes back on before any frame has run; otherwise the first frame would start the
    // whirl and there would be no queue to look at.
    hero->set_animator_bool("lock", true);
    frames(3);
    EXPECT_EQ(control->m_skill, whirl) << "queued while the animator holds the lock";
    hero->set_animator_bool("lock", false);
    frames(1);
    EXPECT_EQ(control->m_skill, nullptr);
    EXPECT_TRUE(whirl->is_release());
    // The shared wait of 1 s has lost at most the frame just run, hence 0.9 and not an exact 1.
    EXPECT_GE(charge->get_cool(), 0.9f);

    // The charge has no spent charge, yet waits out the whirl's release time of 1 s.
    frames(30);
    control->release_skill(charge);
    EXPECT_EQ(control->m_skill, nullptr);
    EXPECT_EQ(charge->m_count(), 0);
    // 30 + 33 frames make 1.05 s since the whirl started, just past its release time.
    frames(33);
    control->release_skill(charge);
    EXPECT_EQ(control->m_skill, charge);
    // 20 for the whirl and 25 for the charge; the refused press in between cost nothing.
    EXPECT_EQ(mp(), full - 45);
}

TEST_F(hero_control, a_press_replacing_the_queued_skill_gives_its_mana_back) {
    auto whirl = give(whirl_id);
    auto charge = give(charge_id);
    auto heal = give(heal_id);
    const float full = mp();
    struct press_case {
        std::vector<std::shared_ptr<game::skill>> presses;
        float mana_left;  // at start
        std::shared_ptr<game::skill> queued;
        // The net loss over both presses, regained mana included. Whirl then charge: -20, +20
        // back, -25, so 25.
        float spent;
        bool tip;
        float regained = 0.0f;  // mana regenerated after the first press
    };
    const press_case cases[] = {
        {{whirl, charge}, full, charge, 25, false},
        {{whirl, whirl}, full, whirl, 20, false},
        {{whirl, heal}, 25, whirl, 20, true},  // the heal cannot be paid: the whirl stays
        // What came back meanwhile is kept: the refund is not cut at the cap.
        {{whirl, charge}, full, charge, 15, false, 10},
        {{whirl, heal}, 25, heal, 20, false, 10},  // the mana regained pays for the heal
    };
    for (const press_case& c : cases) {
        hero->m_data->set_mp(c.mana_left);
        hero->set_animator_bool("lock", false);
        tips->texts.clear();
        for (std::size_t i = 0; i < c.presses.size(); ++i) {
            // No frame runs in this loop, so the queued skill never starts, no cool-down begins
            // and no mana regenerates, which is what lets the sums be compared exactly.
            control->release_skill(c.presses[i]);
            if (i == 0) hero->m_data->add_mp(c.regained);
        }
        EXPECT_EQ(control->m_skill, c.queued);
        EXPECT_EQ(mp(), c.mana_left - c.spent);
        EXPECT_EQ(tips->texts, c.tip ? std::vector<std::string>{text("100146")} : std::vector<std::string>{});
        // Emptied by hand, as a skill left here would be refunded by the first press of the next
        // case.
        control->m_skill = nullptr;
    }
}

TEST_F(hero_control, sealed_skills_show_their_tip_and_stay_unpaid_even_while_cooling) {
    auto whirl = give(whirl_id);
    game::s_t_buffer seal;
    seal.m_id = 4009900, seal.m_level = 1, seal.m_type = 9, seal.m_time = 10;
    // Rows are stored under id plus level, here 4009900 + 1 = 4009901, to be found by the
    // add_buffer call for level 1.
    game::game_data::instance().m_buffers.put(seal.m_id + seal.m_level, seal);
    hero->m_data->add_buffer(hero, seal.m_id, 1);
    const float full = mp();
    // In the second round the skill is also cooling for 5 s, and the seal's tip must still come:
    // the seal is judged before the cool-down.
    for (const bool cooling : {false, true}) {
        if (cooling) whirl->cool_time(5);
        tips->texts.clear();
        control->release_skill(whirl);
        EXPECT_EQ(tips->texts, std::vector<std::string>{text("100145")});
        EXPECT_EQ(control->m_skill, nullptr);
        EXPECT_EQ(mp(), full);
    }
}

// The first run's sword puts the whirlwind in use; granted skills join in use, and the bag
// screen takes the heal off its button. The sword slash has no button.
TEST_F(hero_control, skill_keys_count_only_in_use_skills_with_a_slot) {
    // give() is avoided here because it would clear the slots that this test is about.
    game::player& profile = *root->m_player.get();
    profile.add_skill(hero, heal_id, 1);
    profile.add_skill(hero, charge_id, 1);
    auto held = [this](std::int32_t id) {
        for (const auto& s : hero->m_data->m_skills)
            if (s->m_id == id) return s;
        return std::shared_ptr<game::skill>();
    };
    profile.set_skill_use_status(*held(heal_id), false);
    const auto whirl = held(whirl_id);
    const auto charge = held(charge_id);
    struct key_case {
        const char* button;
        // Null means that no skill may start: the comparison below is then false for every skill
        // the hero holds.
        std::shared_ptr<game::skill> started;
    };
    // The heal was learnt before the charge but is out of use, so the count passes over it and the
    // charge answers to skill1.
    for (const key_case& c : {key_case{"skill0", whirl}, {"skill1", charge}, {"skill2", nullptr}}) {
        frames(70);  // the last release and its shared cool-down are over
        // Own cool-downs are cleared as well, since the whirl's 8 s would outlast the 70 frames.
        for (const auto& s : hero->m_data->m_skills) s->reset_cool();
        in.press_button(c.button);
        frames(1);
        in.release_button(c.button);
        frames(1);
        for (const auto& s : hero->m_data->m_skills) EXPECT_EQ(s->is_release(), s == c.started) << c.button;
        // Character 5 is the digit, so "skill2" looks for "release skill2": the press is logged
        // even when no skill answers it.
        EXPECT_TRUE(log.contains(std::string("release skill") + c.button[5])) << c.button;
    }
}

TEST_F(hero_control, a_defence_restarted_within_the_delay_keeps_its_start_time) {
    // Only records the wish in m_start_dffanse; the next frame turns it into m_dffanse and the
    // animator's flag.
    control->dffanse_start();
    frames(1);
    ASSERT_TRUE(control->m_dffanse);
    EXPECT_TRUE(anim_bool("dffanse"));
    const float first = control->m_dffanse_time;
    control->dffanse_end();
    frames(1);
    EXPECT_FALSE(control->m_dffanse);
    EXPECT_FALSE(anim_bool("dffanse"));
    control->dffanse_start();
    frames(1);
    EXPECT_EQ(control->m_dffanse_time, first) << "restarted 2 frames later";
    control->dffanse_end();
    // 20 frames, a third of a second, are longer than the delay, so this start gets a new time.
    frames(20);
    control->dffanse_start();
    frames(1);
    EXPECT_GT(control->m_dffanse_time, first + 0.2f);
}

TEST_F(hero_control, a_closed_gate_ends_the_defence_and_the_attack_window) {
    control->dffanse_start();
    control->attack_down();
    frames(1);
    // Closed after both requests have taken effect, so a single frame has to undo a running
    // defence and an open attack window.
    hero->m_activate = false;
    frames(1);
    EXPECT_FALSE(control->m_start_dffanse);
    EXPECT_FALSE(anim_bool("dffanse"));
    EXPECT_EQ(control->m_attack_time, 0.0f);
    EXPECT_FALSE(anim_bool("start_attack"));
}

TEST_F(hero_control, developer_buttons_answer_only_with_the_developer_flag) {
    for (const bool developer : {false, true}) {
        root->m_developer = developer;
        in.press_button("attack");
        in.press_button("dffanse");
        walk({0, 0});
        EXPECT_EQ(anim_bool("attack_down"), developer);
        EXPECT_EQ(control->m_start_dffanse, developer);
        // Let go in both rounds, so the second one begins with a real press and not with a button
        // still held.
        in.release_button("attack");
        in.release_button("dffanse");
        walk({0, 0});
        EXPECT_FALSE(anim_bool("attack_down"));
        EXPECT_FALSE(control->m_start_dffanse);
    }
}

TEST_F(hero_control, a_wait_holds_the_joystick_and_fear_walks_its_own_way) {
    control->m_lock_time = now() + 0.5f;
    walk({1, 0});
    EXPECT_EQ(control->m_move, glm::vec3(0.0f)) << "the joystick is not read while waiting";

    control->m_lock_time = 0.0f;
    game::s_t_buffer fright;
    fright.m_id = 4009800, fright.m_level = 1, fright.m_type = 6, fright.m_time = 10;
    game::game_data::instance().m_buffers.put(fright.m_id + fright.m_level, fright);
    hero->m_data->add_buffer(hero, fright.m_id, 1);
    walk({1, 0});
    const glm::vec3 first = control->m_move;
    // The direction is drawn at random, so only its shape is checked: a full-length step on the
    // ground plane.
    EXPECT_NEAR(glm::length(first), 1.0f, 1e-5f);
    EXPECT_EQ(first.y, 0.0f);
    frames(6);  // 0.1 s: the same way
    EXPECT_EQ(control->m_move, first);
    // 6 + 9 frames are 0.25 s after the first draw, so one redraw is due.
    frames(9);  // past 0.2 s: a new draw
    EXPECT_NE(control->m_move, first);
}

TEST_F(hero_control, loading_hides_the_hero_and_its_end_shows_it_inactive) {
    auto* bus = game::cmessage_center::instance();
    bus->add_message("start_loading");
    // Messages on the bus are handled in the course of frames, not inside add_message.
    frames(2);
    EXPECT_FALSE(hero->owner().active_self());
    EXPECT_FALSE(hero->m_activate);
    bus->add_message("end_loading");
    frames(2);
    EXPECT_TRUE(hero->owner().active_self());
    // Showing the hero does not open its gate; m_activate stays false after the loading ends.
    EXPECT_FALSE(hero->m_activate);
}

TEST_F(hero_control, dodging_dashes_and_ends_the_defence_only_through_an_open_gate) {
    for (const bool open : {false, true}) {
        hero->m_activate = open;
        hero->m_action_name = "idle";
        control->dffanse_start();
        // Called without a frame since dffanse_start: a frame with the gate closed would end the
        // defence by itself and hide whether dodge did it.
        control->dodge();
        EXPECT_EQ(hero->m_action_name, open ? "skill_chong_feng" : "idle");
        EXPECT_EQ(control->m_start_dffanse, !open);
    }
}

TEST_F(hero_control, mana_comes_back_every_second_and_sneaking_stops_the_run) {
    hero->m_data->m_mp_heal = 2.0f;
    hero->m_data->set_mp(10);
    // One frame over a second gives at least one tick, 10 + 2 = 12; the limit of 14 leaves room
    // for a second one, as the timer may already have been running.
    frames(61);
    EXPECT_GE(hero->m_data->get_mp(), 12.0f);
    EXPECT_LE(hero->m_data->get_mp(), 14.0f);

    hero->action("run");
    control->set_sneak(true);
    EXPECT_TRUE(hero->m_sneak);
    EXPECT_EQ(hero->m_action_name, "idle");
}

}  // namespace
