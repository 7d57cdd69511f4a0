// Animator states driving a unit's script: timed, entry and exit commands, combo windows and
// clip events.
#include "game/units/core/unit_action.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/units/core/action_words.h"
#include "game/units/unit_fixture.h"

namespace {

// Records the values of a "tally" command registered for these tests, so that a test can compare
// what ran, and in which order, with an expected list. Most tests drive a state behaviour by hand
// through entry, updates at chosen normalized times and exit, without waiting for a real
// animation. The list is shared by the whole file, because the command's function has no access to
// the fixture; it is cleared for every test and again where a test plays several cases. The last
// test lets a real animator do the driving.
std::vector<std::string> tallied;

// A command that only records its value, to see what ran and in which order.
const game::register_action_words tally_word{
    {"tally", {{}, [](game::unit_ex&, const game::s_action& a, game::s_action_set&) {
                   // A command without a value is recorded as an empty string, so it still shows
                   // up in the order.
                   tallied.push_back(a.m_values.empty() ? "" : a.m_values[0]);
               }}}};

class state_commands : public unit_test::unit_world {
protected:
    state_commands() { tallied.clear(); }

    game::unit_ex& unit(const char* name = "actor") {
        game::unit_ex& u = make_unit(name);
        u.owner().add_component<engine::animator>();
        return u;
    }
    static engine::animator& animator_of(game::unit_ex& u) {
        // Dereferenced unchecked: the unit must come from unit() above or have been given an
        // animator.
        return *u.owner().get_component<engine::animator>();
    }

    // Plays one entry of `b` through the given normalized times, leaving the state when `leave`.
    void play(game::unit_action& b, game::unit_ex& u, std::vector<float> times, bool leave = true) {
        engine::animator& a = animator_of(u);
        b.on_state_enter(a, {"attack", 0.0f});
        for (float t : times) b.on_state_update(a, {"attack", t});
        // The exit repeats the time of the last update, or 0 if there was none. Passing false for
        // leave keeps the state open.
        if (leave) b.on_state_exit(a, {"attack", times.empty() ? 0.0f : times.back()});
    }
};

TEST_F(state_commands, timed_commands_run_once_a_loop_on_the_first_update_past_their_time) {
    // One case. Every inner list of entries is a full visit to the state, from entry to exit; ran
    // is the order expected over all of them.
    struct c {
        const char* what;
        std::vector<std::string> times;
        std::vector<std::vector<float>> entries;  // updates of each entry
        bool loop;
        std::vector<std::string> ran;
    };
    // Times are normalized: the whole part counts loops and the fraction is the place within one.
    // At 2.3 the fraction 0.3 is past 0.25 but not 0.35, so only the first command runs. Passing
    // needs a strictly greater time, which is why 0.1 does not fire at 0.1 in the looping case and
    // the two later updates give two runs.
    const c cases[] = {
        {"two loops in one entry run each twice",
         {"0.2|tally,a", "0.6|tally,b"},
         {{0.3f, 0.7f, 1.3f, 1.7f}},
         false,
         {"a", "b", "a", "b"}},
        {"left at 0.4 and entered again",
         {"0.2|tally,a", "0.6|tally,b"},
         {{0.3f, 0.4f}, {0.3f, 0.7f}},
         false,
         {"a", "a", "b"}},
        {"a time is passed only above it", {"0.5|tally,a"}, {{0.5f, 0.51f}}, false, {"a"}},
        {"2.3 is loop 2 at 0.3", {"0.25|tally,a", "0.35|tally,b"}, {{2.3f}}, false, {"a"}},
        {"time 1 never runs, time 0 on the first update above it",
         {"0|tally,a", "1|tally,b"},
         {{0.0f, 0.01f, 0.99f}},
         false,
         {"a"}},
        {"looping runs again on every update",
         {"0.1|tally,a"},
         {{0.05f, 0.1f, 0.2f, 0.3f}},
         true,
         {"a", "a"}},
        {"text after a second bar is ignored", {"0.1|tally,a|tally,b"}, {{0.2f}}, false, {"a"}},
        // Kept: the cursor counts runs, so a list out of order runs one twice and never the other.
        {"out of order misfires",
         {"0.6|tally,late", "0.2|tally,early"},
         {{0.3f, 0.7f}},
         false,
         {"early", "early"}},
    };
    for (const c& k : cases) {
        SCOPED_TRACE(k.what);
        tallied.clear();
        game::unit_ex& u = unit();
        // New for every case, so no progress through the list carries over from the one before.
        game::unit_action b;
        b.m_time_actions = k.times;
        b.m_loop = k.loop;
        // The same behaviour plays all entries of a case, which is what shows that entering again
        // starts its list from the beginning.
        for (const auto& updates : k.entries) play(b, u, updates);
        EXPECT_EQ(tallied, k.ran);
    }
}

TEST_F(state_commands,
       entry_and_exit_commands_run_in_order_and_the_units_table_entry_replaces_the_authored_lists) {
    game::unit_ex& first = unit("first");
    game::unit_ex& second = unit("second");
    // The table entry holds the entry, exit and timed commands, in that order. The unit's name is
    // built into two of them, so the tally tells whose entry a behaviour took.
    for (game::unit_ex* u : {&first, &second})
        u->m_animator_actions["attack"] = {
            {"tally,enter_" + u->owner().name()}, {"tally,exit"}, {"0.5|tally,hit_" + u->owner().name()}};
    game::unit_action a_first, a_second;
    for (game::unit_action* b : {&a_first, &a_second}) {
        b->m_name = "attack";
        b->m_enter_actions = {"tally,authored"};
        b->m_time_actions = {"0.1|tally,authored_time"};
    }
    // The first entry into the state moves the unit's table entry into the behaviour. The authored
    // values never appear in the tally, neither here nor on the later plays.
    play(a_first, first, {0.6f});
    EXPECT_EQ(tallied, (std::vector<std::string>{"enter_first", "hit_first", "exit"}));
    EXPECT_FALSE(first.get_animator_action("attack"));
    EXPECT_TRUE(second.get_animator_action("attack"));  // taken over by its own behaviour only
    tallied.clear();
    play(a_second, second, {0.6f});
    // The table entry of this unit is already gone, yet its commands run again: the behaviour
    // keeps what it took.
    play(a_first, first, {0.6f});
    EXPECT_EQ(tallied, (std::vector<std::string>{"enter_second", "hit_second", "exit", "enter_first",
                                                 "hit_first", "exit"}));
}

TEST_F(state_commands, a_timed_string_that_is_not_time_and_command_is_reported_and_skipped) {
    game::unit_ex& u = unit();
    game::unit_action b;
    b.m_name = "attack";
    // Three bad strings and a good one: no bar, a time that is no number, a word nobody
    // registered. The good one comes last to show that an error does not stop the reading of the
    // rest.
    b.m_time_actions = {"tally,a", "soon|tally,b", "0.2|no_such_word", "0.3|tally,c"};
    play(b, u, {0.5f});
    EXPECT_TRUE(logged("unit_action attack: 'tally,a' is not 'time|command'"));
    EXPECT_TRUE(logged("unit_action attack: 'soon|tally,b' is not 'time|command'"));
    EXPECT_TRUE(logged("unit_action attack: unknown command 'no_such_word'"));
    EXPECT_EQ(tallied, std::vector<std::string>{"c"});
    // Rejected strings leave no entry behind, so a single parsed command remains.
    ASSERT_EQ(b.m_values.size(), 1u);
}

TEST_F(state_commands, debug_logs_each_timed_command_and_a_state_without_a_unit_does_nothing) {
    game::unit_ex& u = unit();
    game::unit_action b;
    b.m_name = "swing";
    b.m_debug = true;
    b.m_time_actions = {"0.5|tally,a"};
    play(b, u, {0.6f});
    // The logged time is the command's own 0.5, printed with six decimals, not the 0.6 of the
    // update that triggered it.
    EXPECT_TRUE(log.contains("swing 0.500000 tally,a"));

    // This object has an animator but no unit, so entry, update and exit must all pass without
    // running a command.
    engine::object& bare = w.create_object("bare");
    auto& a = bare.add_component<engine::animator>();
    game::unit_action lone;
    lone.m_enter_actions = {"tally,enter"};
    lone.m_exit_actions = {"tally,exit"};
    lone.m_time_actions = {"0.1|tally,a"};
    tallied.clear();
    lone.on_state_enter(a, {"x", 0.0f});
    lone.on_state_update(a, {"x", 0.5f});
    lone.on_state_exit(a, {"x", 0.5f});
    EXPECT_TRUE(tallied.empty());
}

TEST_F(state_commands, a_combo_window_raises_its_flag_inside_and_only_entry_clears_it) {
    game::unit_ex& u = unit();
    engine::animator& a = animator_of(u);
    ASSERT_TRUE(a.set_controller("anim/hero"));
    game::unit_action_link link;
    link.m_range = {0.4f, 0.7f};
    link.m_name = "combo";
    link.on_state_enter(a, {"attack", 0.0f});
    // Before the window the flag is down, and 0.5 raises it. At 0.8 the window is over but the
    // flag stays, and it is still up at 1.45 in the next loop. Leaving the window therefore never
    // lowers it.
    for (auto [t, flag] : {std::pair{0.3f, false}, {0.5f, true}, {0.8f, true}, {1.45f, true}}) {
        link.on_state_update(a, {"attack", t});
        EXPECT_EQ(a.get_bool("combo"), flag) << t;
    }
    link.on_state_enter(a, {"attack", 0.0f});
    EXPECT_FALSE(a.get_bool("combo"));
}

TEST_F(state_commands, clip_events_reach_the_units_running_sets_and_the_others_are_accepted) {
    game::unit_ex& u = make_unit("monster", 100, "test_monster");
    auto& receiver = u.owner().add_component<game::anim_event>();
    receiver.m_unit = &u;
    u.action("only_events");
    // Both names are sent with the same argument that works below, so it is the event's name that
    // decides whether the command reaches the unit.
    for (const char* name : {"WeaponSwitch", "Hit"}) receiver.on_animation_event(name, "armour");
    EXPECT_FALSE(u.m_super_armor);
    receiver.on_animation_event("input_event", "armour");
    EXPECT_TRUE(u.m_super_armor);
    receiver.m_unit = nullptr;
    receiver.input_event("armour");  // no unit: nothing
}

// The sample hero's first swing runs the commands its description binds to the state.
TEST_F(state_commands, the_heros_attack_state_fires_its_timed_commands) {
    engine::prefab_result built = engine::instantiate_prefab(w, g.assets, "prefab/unit/hero");
    // Stops here on a failed build, since the root is dereferenced on the next line.
    ASSERT_TRUE(built.ok()) << built.error;
    game::unit_ex& hero = *built.root()->get_component<game::unit_ex>();
    frame();
    engine::object* trail = hero.get_effect_object("sword_trail");
    ASSERT_TRUE(trail);
    engine::animator& a = *hero.m_animator.get();
    a.play("attack");
    bool shown = false;
    // The limit of 60 frames ends the loop even if the animator never leaves the state.
    for (int i = 0; i < 60 && a.is_in_state("attack"); ++i) {
        frame();
        // Remembers one sighting, because the trail is shown for part of the swing and must be
        // hidden again by the end.
        shown = shown || trail->active_self();
    }
    EXPECT_TRUE(shown);
    EXPECT_FALSE(trail->active_self());
    EXPECT_FALSE(hero.get_animator_action("attack"));  // taken over at the first entry
}

}  // namespace
