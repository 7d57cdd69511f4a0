/*
 * Checks how a unit reads its action description into named, weighted sets of commands and how it
 * plays them. The fixture sets up a shared description and a listener on the message centre. Tests
 * then start sets with action() or action_ex(), or run a single line with action_update().
 * Stepping time with frame() brings timed commands due, and results are read from the unit's own
 * fields. Bus messages are delivered by dispatch(), so a test calls it before it counts them.
 */
#include <gtest/gtest.h>

#include "engine/core/seeded_random.h"
#include "engine/anim/legacy_animation.h"
#include "game/combat/skill.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/unit_fixture.h"

namespace {

using unit_test::unit_world;

struct message_log : game::IMessage {
    std::vector<game::s_message> seen;
    void message(game::s_message& msg) override { seen.push_back(msg); }
    int count(const std::string& type) const {
        return static_cast<int>(
            std::count_if(seen.begin(), seen.end(), [&](auto& m) { return m.m_type == type; }));
    }
};

class unit_actions : public unit_world {
protected:
    // The shared description is attached to the root before monster() creates a unit, since its
    // sets appear in the unit's m_actions with m_ex set.
    unit_actions() {
        engine::object& shared = w.create_object("common_effect");
        auto& c = shared.add_component<game::common_effect>();
        c.m_xml_asset = "xml/unit/common";
        root->m_common_effect = &c;
        game::cmessage_center::instance()->add_handle(&messages);
    }
    // The message centre is a singleton that outlives the fixture, while messages is a member.
    // Removing the handler in the destructor body, before members are destroyed, keeps a dangling
    // pointer out of the centre.
    ~unit_actions() override { game::cmessage_center::instance()->remove_handle(&messages); }

    // A monster from its template, started (registered with the bus).
    game::unit_ex& monster(const std::string& name = "monster") {
        game::unit_ex& u = *root->create_unit(100);
        u.owner().set_name(name);
        frame();
        return u;
    }
    const game::s_action_set* set_named(const game::unit_ex& u, const std::string& name, bool shared = false,
                                        int nth = 0) {
        // nth is counted down only for sets that already match name and m_ex, because && stops
        // earlier. With nth = 1 the first match lowers it to 0 and the second is returned; too few
        // matches give null.
        for (const auto& s : u.m_actions)
            if (s->m_name == name && s->m_ex == shared && nth-- == 0) return s.get();
        return nullptr;
    }
    // Makes the draw among the unit's own sets of that name certain: the first keeps its weight,
    // the others get weight 0.
    void certain_draw(game::unit_ex& u, const std::string& name) {
        bool first = true;
        // Shared sets keep their weights. That is enough for action(), where own sets hide them,
        // but action_ex() draws among both kinds.
        for (const auto& s : u.m_actions)
            if (s->m_name == name && !s->m_ex) {
                if (!first) s->m_num = 0;
                first = false;
            }
    }

    message_log messages;
};

TEST_F(unit_actions, the_description_gives_sets_weights_times_and_event_commands) {
    game::unit_ex& u = monster();
    const game::s_action_set* attack = set_named(u, "attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->m_num, 3);
    std::vector<std::pair<std::string, float>> timed;
    for (const auto& a : attack->m_actions) timed.emplace_back(a.m_type, a.m_time);
    EXPECT_EQ(
        timed,
        (std::vector<std::pair<std::string, float>>{
            {"angle_lock", 0.0f}, {"show_effect_object", 0.5f}, {"message_ex", 0.7f}, {"action", 1.1f}}));
    // Commands bound to an event are kept apart from the timed ones and wait for action_event().
    ASSERT_EQ(attack->m_actions_ex.size(), 1u);
    EXPECT_EQ(attack->m_actions_ex[0].m_event, "miss");
    EXPECT_EQ(attack->m_actions_ex[0].m_string, (std::vector<std::string>{"bite_hit"}));

    const game::s_action_set* values = set_named(u, "values");
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(values->m_actions.size(), 1u);  // the command with neither time nor event id is dropped
    EXPECT_EQ(values->m_actions[0].m_values, (std::vector<std::string>{"a", "b"}));

    EXPECT_NE(set_named(u, "hit", true), nullptr);
    EXPECT_EQ(set_named(u, "hit"), nullptr);
    ASSERT_EQ(u.m_skill_controllers.size(), 1u);
    EXPECT_EQ(u.m_skill_controllers[0].m_name, "bite");
    EXPECT_FLOAT_EQ(u.m_skill_controllers[0].m_max_dis, 2.0f);
    ASSERT_EQ(u.m_animator_actions.count("attack"), 1u);
    EXPECT_EQ(u.m_animator_actions["attack"].m_times, (std::vector<std::string>{"0.5|shake_cam_ex,0.2"}));
    EXPECT_FLOAT_EQ(u.m_radius, 0.4f);
    EXPECT_FLOAT_EQ(u.m_name_height, 1.8f);
    engine::object* hand = u.owner().find("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FLOAT_EQ(hand->get_transform().local_position().x, 0.3f);
    EXPECT_EQ(u.m_accept.get(), &u.owner());  // no "Bip01 Spine1" bone: the unit itself
}

TEST_F(unit_actions, reload_reads_everything_again_without_duplicates) {
    game::unit_ex& u = monster();
    const auto sets = u.m_actions.size();
    const auto children = u.owner().children().size();
    // A set has to be playing here: m_actions owns the sets, so a current-set pointer kept across
    // the reload could point at a freed one.
    u.action("attack");
    game::s_message reload("reload_xml");
    u.message(reload);
    EXPECT_EQ(u.m_actions.size(), sets);
    EXPECT_EQ(u.m_skill_controllers.size(), 1u);
    EXPECT_EQ(u.owner().children().size(), children);
    EXPECT_EQ(u.m_action_set, nullptr);
}

// Reading ends at the element without a name, so later sets are absent while "first" stays usable.
// An unknown command word is milder and costs only that command.
TEST_F(unit_actions, a_malformed_element_stops_reading_and_keeps_what_came_before) {
    game::unit_ex& u = make_unit("broken", 100, "broken");
    EXPECT_TRUE(u.has_atcion("first"));
    EXPECT_FALSE(u.has_atcion("second"));
    EXPECT_FALSE(u.has_atcion("third"));
    EXPECT_TRUE(logged("xml/unit/broken:3: <atcion>: missing attribute 'name'"));
}

TEST_F(unit_actions,
       an_unknown_word_is_logged_with_its_line_and_does_nothing_while_the_rest_reads_and_plays) {
    game::unit_ex& u = make_unit("misspelt", 100, "misspelt");
    EXPECT_TRUE(logged("xml/unit/misspelt:3: <atcion>: unknown command word 'supper_armor'"));
    EXPECT_TRUE(u.has_atcion("second"));
    u.action("first");
    EXPECT_FALSE(u.m_super_armor);
    EXPECT_FLOAT_EQ(u.m_shield, 7.0f);
}

TEST_F(unit_actions, a_missing_description_is_logged_and_every_action_request_too) {
    game::unit_ex& u = make_unit("nobody", 100, "no_such_unit");
    EXPECT_TRUE(logged("角色脚本错误xml/unit/no_such_unit"));
    EXPECT_FLOAT_EQ(u.action("idle"), 0.0f);
    EXPECT_TRUE(logged("单位行为无效idle"));
}

TEST_F(unit_actions, sets_are_chosen_by_weight_and_weight_zero_is_never_chosen) {
    game::unit_ex& u = monster();
    // A fixed seed makes the 400 draws repeatable. At a share of 0.75 the standard deviation is
    // sqrt(0.75 x 0.25 / 400), about 0.022, so the tolerance of 0.07 is a little over three
    // deviations.
    const engine::testing::seeded_random seeded(7);
    int heavy = 0;
    const game::s_action_set* first = set_named(u, "attack");
    for (int i = 0; i < 400; ++i) {
        u.action("attack", nullptr, 1.0f, false);
        if (u.m_action_set == first) ++heavy;
    }
    EXPECT_NEAR(heavy / 400.0, 0.75, 0.07);
    u.action("never");
    EXPECT_TRUE(logged("单位行为无效never"));
}

TEST_F(unit_actions, own_sets_hide_shared_ones_but_parallel_plays_draw_among_both) {
    game::unit_ex& u = monster();
    u.action("idle");
    EXPECT_FALSE(u.m_action_set->m_ex);
    EXPECT_FALSE(u.m_super_armor);
    const engine::testing::seeded_random seeded(3);
    bool shared_drawn = false;
    for (int i = 0; i < 50 && !shared_drawn; ++i) {
        u.action_ex("idle");
        shared_drawn = u.m_action_ex_sets.back()->m_ex;
    }
    EXPECT_TRUE(shared_drawn);
}

TEST_F(unit_actions, at_once_fires_time_zero_commands_inside_the_call_and_otherwise_next_frame) {
    game::unit_ex& u = monster();
    // Several own sets are called "attack", and only the first is known to hold angle_lock at time
    // 0, so the draw must not be left to chance.
    certain_draw(u, "attack");
    u.action("attack", nullptr, 1.0f, false);
    EXPECT_FALSE(u.m_angle_lock);
    frame();
    EXPECT_TRUE(u.m_angle_lock);
    u.m_angle_lock = false;
    u.action("idle");
    u.action("attack", nullptr, 1.0f, true);
    EXPECT_TRUE(u.m_angle_lock);
}

TEST_F(unit_actions, timed_commands_fire_on_the_sets_clock_and_event_commands_on_their_event) {
    game::unit_ex& u = monster();
    certain_draw(u, "attack");
    const float length = u.action("attack");
    EXPECT_FLOAT_EQ(length, 1.1f);
    engine::object* bite = u.owner().find("bite_hit");
    ASSERT_NE(bite, nullptr);
    // A default frame is 1/60 s. After 36 frames the clock is at 0.6, past show_effect_object at
    // 0.5 but before message_ex at 0.7. Nine more bring it to 0.75, and another 30 to 1.25, past
    // the closing action at 1.1.
    for (int i = 0; i < 36; ++i) frame();  // 0.6 s
    EXPECT_TRUE(bite->active_self());
    game::cmessage_center::instance()->dispatch(0.0f);
    EXPECT_EQ(messages.count("bite"), 0);
    for (int i = 0; i < 9; ++i) frame();  // 0.75 s
    game::cmessage_center::instance()->dispatch(0.0f);
    ASSERT_EQ(messages.count("bite"), 1);
    auto it =
        std::find_if(messages.seen.begin(), messages.seen.end(), [](auto& m) { return m.m_type == "bite"; });
    EXPECT_EQ(it->m_values, (std::vector<std::string>{"a", "b"}));
    u.action_event("miss");
    EXPECT_FALSE(bite->active_self());
    for (int i = 0; i < 30; ++i) frame();  // past 1.1 s: the set plays "idle"
    EXPECT_EQ(u.m_action_name, "idle");
}

TEST_F(unit_actions, speed_zero_freezes_a_set) {
    game::unit_ex& u = monster();
    // The third argument is the speed. At 0 the set's clock stands still, so frames do not bring
    // its later commands due.
    u.action("die", nullptr, 0.0f, true);
    for (int i = 0; i < 10; ++i) frame();
    game::cmessage_center::instance()->dispatch(0.0f);
    EXPECT_EQ(messages.count("died"), 0);
}

TEST_F(unit_actions, a_parallel_set_that_ran_out_leaves_the_list_and_the_next_one_still_steps) {
    game::unit_ex& u = monster();
    // Three sets get listed: "die", "hit" and the companion of "hit". They finish in the same
    // pass, which is the hard case for a list that drops entries while it is walked, since a
    // removal must not make the walk skip a neighbour.
    u.action_ex("die");
    u.action_ex("hit");
    frame();  // every set runs out in this pass and stays listed until the next
    EXPECT_EQ(u.m_action_ex_sets.size(), 3u);
    EXPECT_GT(u.m_invincibility_time, 0.0f);
    EXPECT_FLOAT_EQ(u.m_shield, 30.0f);  // the "_sound" companion of "hit"
    frame();
    EXPECT_TRUE(u.m_action_ex_sets.empty());
}

TEST_F(unit_actions, a_parallel_set_of_event_commands_only_is_removed_after_its_first_pass) {
    game::unit_ex& u = monster();
    // With no timed command the set has nothing to wait for, yet it must stay listed until a pass
    // has seen it, or action_event() would find nothing to fire.
    u.action_ex("only_events");
    ASSERT_EQ(u.m_action_ex_sets.size(), 1u);
    u.action_event("armour");  // listed: its events fire
    EXPECT_TRUE(u.m_super_armor);
    frame();
    frame();
    EXPECT_TRUE(u.m_action_ex_sets.empty());
}

TEST_F(unit_actions, a_set_played_twice_in_parallel_is_listed_once_and_stepped_once_a_frame) {
    game::unit_ex& u = monster();
    u.action_ex("slow");
    frame(0.05f);
    u.action_ex("slow");  // starts it again from 0
    // The expected 0.1 tells the mistakes apart: 0.15 would mean that the second play did not
    // rewind the clock, and 0.2 that the set was stepped twice in this frame.
    frame(0.1f);
    ASSERT_EQ(u.m_action_ex_sets.size(), 1u);
    EXPECT_FLOAT_EQ(u.m_action_ex_sets[0]->m_time, 0.1f);
}

TEST_F(unit_actions, a_stepping_set_plays_its_part_for_each_queued_target) {
    game::unit_ex& u = monster();
    game::unit_ex& first = monster("first");
    game::unit_ex& second = monster("second");
    u.m_target_unit = {&first.owner(), &second.owner()};
    // Starting the set plays its part for the first target and leaves just that one in
    // m_target_unit. A successful step_target() puts the next target in its place; false means the
    // queue is used up.
    u.action("sweep");
    EXPECT_TRUE(u.m_target_unit.size() == 1 && u.m_target_unit[0].get() == &first.owner());
    EXPECT_GT(first.m_invincibility_time, 0.0f);  // "hit" from the shared description
    EXPECT_FLOAT_EQ(second.m_invincibility_time, 0.0f);
    EXPECT_TRUE(u.step_target());
    EXPECT_EQ(u.m_target_unit[0].get(), &second.owner());
    EXPECT_FALSE(u.step_target());
}

TEST_F(unit_actions, a_stepping_set_without_targets_skips_past_its_last_skill_end) {
    game::unit_ex& u = monster();
    u.action("sweep");
    // With nobody to hit, the first two commands are passed over and the set goes on at position
    // 2. The super armour command is still to come and falls due within six frames, or 0.1 s.
    EXPECT_EQ(u.m_action_set->m_pos, 2);
    EXPECT_FALSE(u.m_super_armor);
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_TRUE(u.m_super_armor);
}

TEST_F(unit_actions, an_action_without_a_skill_keeps_the_skill_of_the_set_before) {
    game::unit_ex& u = monster();
    auto bite = std::make_shared<game::skill>();
    u.action("attack", bite);
    // Passing no skill means keeping the current one, not clearing it, so a set that follows an
    // attack still belongs to the attack's skill.
    u.action("idle");
    EXPECT_EQ(u.m_action_set->m_skill, bite);
    u.m_data->m_skills.push_back(std::make_shared<game::skill>());
    u.m_data->m_skills.back()->m_id = 7;
    game::s_action_set* before = u.m_action_set;
    u.action_update("action_ex,hit", 7, "");  // the one-line form plays for the unit's skill 7
    EXPECT_EQ(u.m_action_set, before);
    ASSERT_EQ(u.m_action_ex_sets.size(), 2u);  // "hit" and its "_sound" companion, which plays for no skill
    EXPECT_EQ(u.m_action_ex_sets[0]->m_skill, u.m_data->m_skills.back());
    EXPECT_EQ(u.m_action_ex_sets[1]->m_skill, nullptr);
}

TEST_F(unit_actions, a_set_that_restarts_itself_at_once_waits_for_the_next_frame_instead_of_recursing) {
    game::unit_ex& u = monster();
    // The set asks for itself again at time 0. Run at once each time, that would nest without end,
    // so the inner restart is put off to the next frame.
    u.action("echo");
    EXPECT_TRUE(logged("action 'echo' restarts itself at once; its first step waits for the next frame"));
    frame();
    EXPECT_EQ(u.m_action_name, "echo");
}

TEST_F(unit_actions, bus_messages_start_actions_by_name_by_table_id_and_by_object_name) {
    game::unit_ex& u = monster();
    game::unit_ex& bare = make_unit("bare", 100, "test_monster");
    // This unit has the same id 100 as the other, so only the missing record keeps the message
    // from starting "run" on it.
    bare.m_data.reset();
    frame();
    game::s_message by_id("action_id");
    by_id.m_ints = {100};
    by_id.m_values = {"run"};
    u.message(by_id);
    bare.message(by_id);  // no record: ignored
    EXPECT_EQ(u.m_action_name, "run");
    EXPECT_EQ(bare.m_action_name, "ready");
    game::s_message by_name("action");
    by_name.m_string.emplace_back(std::string("idle"));
    u.message(by_name);
    EXPECT_EQ(u.m_action_name, "idle");
}

TEST_F(unit_actions, run_anim_switches_between_run_and_idle_with_movement) {
    game::unit_ex& u = monster();
    u.m_anim_name = "run";
    u.run_anim(false);  // standing still
    EXPECT_EQ(u.m_action_name, "idle");
    u.m_anim_name = "idle";
    u.get_transform().set_local_position({1.0f, 0.0f, 0.0f});
    u.m_angle_lock = true;
    u.run_anim(false);
    EXPECT_EQ(u.m_action_name, "run");
    u.action("idle");
    // The unit moves again, which would otherwise switch it to "run"; only the true argument holds
    // it at "idle".
    u.get_transform().set_local_position({2.0f, 0.0f, 0.0f});
    u.run_anim(true);  // the controller says not to switch
    EXPECT_EQ(u.m_action_name, "idle");
}

TEST_F(unit_actions, controller_commands_reach_the_units_controller) {
    game::unit_ex& u = monster();
    auto& ai = u.owner().add_component<game::unit_ai>();
    u.m_ai = &ai;
    // The operand works the other way round: 0 turns looking at the target on, 1 turns it off.
    u.action_update("lookat_skill_target,0", 0, "");
    EXPECT_TRUE(ai.m_lookat_skill_target);
    u.action_update("lookat_skill_target,1", 0, "");
    EXPECT_FALSE(ai.m_lookat_skill_target);
    u.action_update("skill_delay,0.4", 0, "");
    EXPECT_FLOAT_EQ(ai.m_skill_delay, 0.4f);
    u.action_update("wait,2", 0, "");
    EXPECT_GT(ai.m_lock_time, 1.9f);
    u.action_update("add_select_skill,bite", 0, "");
    // The two numbers bound the share of hit points. A full unit has share 1, outside 0 to 0.5 but
    // inside 0.5 to 1, so the upper bound itself counts as inside.
    u.action_update("add_select_skill_hp,0,0.5,roar", 0, "");  // at full hit points: not added
    u.action_update("add_select_skill_hp,0.5,1,howl", 0, "");
    EXPECT_EQ(ai.m_select_skills, (std::vector<std::string>{"bite", "howl"}));
}

TEST_F(unit_actions, legacy_clips_cross_fade_to_known_clips_only) {
    game::unit_ex& u = monster();
    auto& clips = u.owner().add_component<engine::legacy_animation>();
    clips.add_clip("wave", 1.0f, true);
    u.add_rand_anim("yawn");
    EXPECT_GE(u.m_rand_anim_time, 5.0f);
    EXPECT_LE(u.m_rand_anim_time, 10.0f);
    // No clip called "dance" was added, so its name must not be recorded as playing. Playing
    // "wave" afterwards also empties the list of random animations.
    u.play_anim("dance", 1.0f, 0.2f, engine::queue_mode::play_now);
    EXPECT_TRUE(u.m_play_anim.empty());
    u.play_anim("wave", 2.0f, 0.2f, engine::queue_mode::play_now);
    EXPECT_TRUE(clips.is_playing("wave"));
    EXPECT_EQ(u.m_play_anim, "wave");
    EXPECT_FLOAT_EQ(u.m_play_speed, 2.0f);
    EXPECT_TRUE(u.m_random_anims.empty());
}

struct command_case {
    const char* line;
    std::function<bool(const game::unit_ex&, const game::sys&)> holds;
};

TEST_F(unit_actions, one_line_commands_change_the_units_and_the_roots_state) {
    const command_case cases[] = {
        {"super_armor", [](auto& u, auto&) { return u.m_super_armor; }},
        {"shield,45", [](auto& u, auto&) { return u.m_shield == 45.0f; }},
        {"angle_lock", [](auto& u, auto&) { return u.m_angle_lock; }},
        {"rot_speed,3", [](auto& u, auto&) { return u.m_rot_speed == 3.0f; }},
        {"off_activate", [](auto& u, auto&) { return !u.m_activate; }},
        {"invincibility_time,2", [](auto& u, auto&) { return u.m_invincibility_time > 1.9f; }},
        {"move_skill_time,1", [](auto& u, auto&) { return u.m_move_skill_time > 0.9f; }},
        {"set_animator_timer,blend,0.5", [](auto& u, auto&) { return u.m_animator_timer.size() == 1; }},
        {"game_pause,True", [](auto&, auto& r) { return !r.m_game_pause; }},
        {"game_pause,true", [](auto&, auto& r) { return r.m_game_pause; }},
        {"game_speed,0.5", [](auto&, auto& r) { return r.m_game_speed == 1.0f; }},  // no number operand
        {"hit_pause,0.1", [](auto&, auto& r) { return r.m_hit_puase; }},
        {"shield,abc", [](auto& u, auto&) { return u.m_shield == 0.0f; }},
        {"no_such_word,1", [](auto& u, auto&) { return u.m_activate; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case gets a fresh unit, so a flag set by one command cannot satisfy a later case.
        // The root is shared by the cases, hence its two flags are cleared before the command
        // runs.
        game::unit_ex& u = monster(std::string("u_") + c.line);
        root->m_game_pause = false;
        root->m_hit_puase = false;
        u.action_update(c.line, 0, "");
        EXPECT_TRUE(c.holds(u, *root));
    }
}

TEST_F(unit_actions, message_commands_post_on_the_bus) {
    game::unit_ex& u = monster();
    // The first operand becomes the message type and the rest its values. shake_cam_ex posts under
    // the shorter type "shake_cam", and action_name carries the name of the object it is meant
    // for.
    u.action_update("message_ex,door_open,a,b", 0, "");
    u.action_update("shake_cam_ex,0.3", 0, "");
    u.action_update("action_name,monster,run", 0, "");
    game::cmessage_center::instance()->dispatch(0.0f);
    EXPECT_EQ(messages.count("door_open"), 1);
    EXPECT_EQ(messages.count("shake_cam"), 1);
    EXPECT_EQ(u.m_action_name, "run");  // the unit named "monster" received "action_name"
}

TEST_F(unit_actions, reset_stable_fires_later_and_skips_a_unit_destroyed_meanwhile) {
    game::unit_ex& kept = monster("kept");
    game::unit_ex& gone = monster("gone");
    kept.m_data->m_stable = 10.0f;
    kept.action_update("reset_stable,0.1", 0, "");
    gone.action_update("reset_stable,0.1", 0, "");
    // The unit goes while its call is still pending. Twelve frames are 0.2 s, so the delay of 0.1
    // s has run out for both units, and the call for the destroyed one must not touch its record.
    w.destroy(gone.owner());
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_FLOAT_EQ(kept.m_data->get_stable(), 100.0f);
}

TEST_F(unit_actions, restart_loops_the_set_while_it_stays_the_main_set) {
    game::unit_ex& u = monster();
    u.m_actions.push_back(std::make_unique<game::s_action_set>());
    game::s_action_set& loop = *u.m_actions.back();
    loop.m_name = "loop";
    game::s_action a;
    a.m_type = "anim_event";
    a.m_values = {"tick"};
    a.m_time = 0.0f;
    loop.m_actions.push_back(a);
    a.m_type = "restart";
    a.m_time = 0.05f;
    loop.m_actions.push_back(a);
    u.action("loop");
    // 30 frames are 0.5 s. Without the rewind at 0.05 the clock would stand near 0.5, so a time
    // below 0.1 shows that the set keeps starting over.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FALSE(loop.m_remove);
    EXPECT_LT(loop.m_time, 0.1f);
}

}  // namespace
