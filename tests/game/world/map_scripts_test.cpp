// A map's time events and rounds on the sample game: scripts read from map-file text, stepped a
// frame at a time, waves that end in a card pick or the map's win, and unit-death triggers.
#include <gtest/gtest.h>

#include <memory>

#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "../units/hero_world.h"
#include "game/data/game_data.h"
#include "game/screens/survival/ui_select_card.h"
#include "game/ui/ui_tips.h"
#include "game/units/ai/unit_ai.h"
#include "engine/store/kv_store.h"
#include "game/world/scene_manager.h"
#include "game/world/scene_mark.h"
#include "game/world/time_events.h"

namespace hero_test {
namespace {

// Stands in for the tips panel through root->m_taps and keeps each text in call order, so a test
// can count and compare tips without any UI.
struct tip_log : game::ui_tips {
    std::vector<std::string> texts;
    void show_text(const std::string& text) override { texts.push_back(text); }
};

// The map builder hands a built map's scripts to the manager; here the fixture reads them from
// the text of a map file's <scenes> and hands them over itself. The manager's own frame step is
// off: the tests step the scripts by hand.
class map_scripts : public hero_world {
protected:
    // The base SetUp must run first, since it builds the root and hero used below. Switching the
    // owner off keeps frame() from stepping the scripts a second time on top of the tests' own
    // event_uptate calls.
    void SetUp() override {
        hero_world::SetUp();
        map = root->m_scene_tile.get();
        ASSERT_TRUE(map);
        map->owner().set_active(false);
        map->clear_rounds();  // the clock the camp's build ran
        // Rounds are played on a survival run (a dungeon's build starts one).
        control->m_survival = std::make_shared<game::unit_survival_mode>(*hero);
        // The map's saved state, as a build makes it: kills and stops are recorded there.
        auto mark = std::make_unique<game::scene_mark>(g.w.service<engine::kv_store>(), "save1", "m", 4, 4,
                                                       [] { return false; });
        // The raw pointer is taken before the move. Moving a unique_ptr leaves the mark at the
        // same address, so m_scene_mark stays valid for as long as m_scene_marks holds the entry.
        map->m_scene_mark = mark.get();
        map->m_scene_marks["m"] = std::move(mark);
        tips = &g.w.create_object("tips").add_component<tip_log>();
        root->m_taps = tips;
    }
    void load(const std::string& scenes) { load_map(".", "<map>\n<scenes>\n" + scenes + "\n</scenes>\n</map>"); }
    // Sorts the children of <scenes> by element name, skips names it doesn't know, and hands
    // scripts and rounds over in one call after all of them have been read. A failed ASSERT here
    // returns from this helper only; the calling test goes on without its scripts, already marked
    // as failed.
    void load_map(const std::string& file, const std::string& text) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(text.c_str()));
        std::vector<std::shared_ptr<const game::time_event_script>> scripts;
        std::vector<game::round_event> rounds;
        for (const pugi::xml_node node : doc.child("map").child("scenes").children()) {
            std::string error;
            if (std::string_view(node.name()) == "time_ecents") {
                // The raw text goes in beside the node because a refusal names the line it
                // happened on.
                auto script = game::read_time_ecents(node, file, text, error);
                ASSERT_TRUE(script) << error;
                scripts.push_back(std::move(script));
            } else if (std::string_view(node.name()) == "rounds") {
                auto read = game::read_rounds(node, file, text, error);
                ASSERT_TRUE(read) << error;
                // A file may hold several <rounds> elements; their entries are joined in file
                // order, which matters because rounds are played by position.
                rounds.insert(rounds.end(), read->begin(), read->end());
            }
        }
        map->set_map_scripts(std::move(scripts), std::move(rounds));
    }
    static std::string tip(const char* id) { return game::game_data::instance().get_t_language(id); }
    // An enemy of the sample standing ahead of the hero.
    game::unit_ex& enemy(std::int32_t id = slime, float distance = 4.0f) {
        // Throws instead of using ASSERT_TRUE, which needs a function returning void; this one has
        // to return a reference.
        game::unit_ex* u = unit_at(id, distance);
        if (!u) throw std::runtime_error("no sample unit");
        // Camp 1 is the side whose deaths count towards the end of a wave. Tests that need another
        // camp overwrite it after this call.
        u->m_camp = 1;
        return *u;
    }
    // A panel that can't be found counts as closed, so this can be asked before any pick has been
    // opened.
    bool card_pick_open() {
        engine::object* cards = root->m_ui_root->find("ui_others/ui_select_card");
        return cards && cards->active_self();
    }

    game::scene_manager* map = nullptr;
    tip_log* tips = nullptr;
};

// Each row starts its scripts, steps the map a fixed number of frames and compares which frames
// showed a tip, how many scripts are still listed and how often the missing-wait warning was
// logged.
TEST_F(map_scripts, steps_frame_by_frame_as_the_script_says) {
    struct frame_case {
        const char* name;
        const char* scripts;
        // Started in this order before the first frame; the order is also the one in which the
        // scripts are walked.
        std::vector<const char*> started;
        float dt;
        int frames;
        std::vector<int> tip_frames;  // the frame of each tip shown, in order
        // A script that has run its last command is still counted in that frame and drops out in
        // the next, hence 1 after six frames and 0 after seven in the first two rows.
        std::size_t running_after;
        int repeat_warnings;
    };
    // With dt 0.25, frame 1 takes the wait of 1, frames 2 to 5 add 4 x 0.25 = 1 second, and the
    // tip comes on frame 6. A repeating wait of 2 takes 8 frames plus one, so its tips are 9
    // apart: 10, 19, 28. In the failed-command row, frame 1 ends at the unit command before script
    // t gets a turn, and both tips come on frame 2. The self-starting script is held to two tips a
    // frame, so the walk doesn't chase every new copy.
    const frame_case cases[] = {
        {"the command after a wait of 1 runs on the fifth frame after it",
         R"(<time_ecents name="s"><event type="wait" time="1"/><event type="tip" text="100010"/></time_ecents>)",
         {"s"}, 0.25f, 6, {6}, 1, 0},
        {"a finished script leaves on the next frame",
         R"(<time_ecents name="s"><event type="wait" time="1"/><event type="tip" text="100010"/></time_ecents>)",
         {"s"}, 0.25f, 7, {6}, 0, 0},
        {"three commands without a wait run in one frame",
         R"(<time_ecents name="s"><event type="tip" text="100010"/><event type="tip" text="100010"/><event type="tip" text="100010"/></time_ecents>)",
         {"s"}, 0.25f, 1, {1, 1, 1}, 1, 0},
        {"and leave on the next",
         R"(<time_ecents name="s"><event type="tip" text="100010"/><event type="tip" text="100010"/><event type="tip" text="100010"/></time_ecents>)",
         {"s"}, 0.25f, 2, {1, 1, 1}, 0, 0},
        {"a repeating wait of 2 shows its tip every 2 seconds and a frame",
         R"(<time_ecents name="s" repeat="true"><event type="wait" time="2"/><event type="tip" text="100010"/></time_ecents>)",
         {"s"}, 0.25f, 28, {10, 19, 28}, 1, 0},
        {"a repeating script without a wait runs once a frame and says so once",
         R"(<time_ecents name="s" repeat="TRUE"><event type="tip" text="100010"/><event type="story"/></time_ecents>)",
         {"s"}, 0.25f, 3, {1, 2, 3}, 1, 1},
        {"a script that stops itself runs nothing after the stop",
         R"(<time_ecents name="s"><event type="tip" text="100010"/><event type="stop_time_event" name="s"/><event type="tip" text="100010"/></time_ecents>)",
         {"s"}, 0.25f, 3, {1}, 0, 0},
        {"a failed command ends the frame's walk and counts as taken",
         R"(<time_ecents name="s"><event type="unit" id="1" camp="1" position="0,0,0" paths=""/><event type="tip" text="100010"/></time_ecents>
            <time_ecents name="t"><event type="tip" text="100010"/></time_ecents>)",
         {"s", "t"}, 0.25f, 2, {2, 2}, 2, 0},
        {"a script started by a script runs in the same walk",
         R"(<time_ecents name="s"><event type="start_time_event" name="t"/></time_ecents>
            <time_ecents name="t"><event type="tip" text="100010"/></time_ecents>)",
         {"s"}, 0.25f, 1, {1}, 2, 0},
        {"a script starting itself never holds the frame",
         R"(<time_ecents name="s"><event type="tip" text="100010"/><event type="start_time_event" name="s"/></time_ecents>)",
         {"s"}, 0.25f, 3, {1, 1, 2, 2, 3, 3}, 3, 0},
        {"an unknown name starts nothing", R"(<time_ecents name="s"><event type="tip" text="100010"/></time_ecents>)",
         {"nothing"}, 0.25f, 2, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the scripts left running by the previous row and sets the clock back to zero;
        // without it the counts and the m_time check below would carry over.
        map->clear_rounds();
        load(c.scripts);
        for (const char* name : c.started) map->action_time_ecent(name);
        // Tips and log are emptied after the start, so only what the stepped frames produce is
        // counted.
        tips->texts.clear();
        log.clear();
        std::vector<int> tip_frames;
        for (int f = 1; f <= c.frames; ++f) {
            const std::size_t before = tips->texts.size();
            map->event_uptate(c.dt);
            // Writes the frame number once for each tip the frame added: two tips in frame 3 give
            // 3, 3, and a silent frame gives nothing.
            tip_frames.insert(tip_frames.end(), tips->texts.size() - before, f);
        }
        EXPECT_EQ(tip_frames, c.tip_frames);
        EXPECT_EQ(map->m_time_ecents.size(), c.running_after);
        EXPECT_EQ(lines("repeats without a wait"), c.repeat_warnings);
        // The clock moves whether or not a script is running: the unknown-name row starts nothing
        // and still ends at 2 x 0.25 = 0.5.
        EXPECT_FLOAT_EQ(map->m_time, c.dt * static_cast<float>(c.frames));
        for (const std::string& text : tips->texts) EXPECT_EQ(text, tip("100010"));
    }
}

// The two pauses differ in reach: m_pause stops the map's clock and with it the scripts, while
// m_time_event_pause stops the scripts and lets the clock run on.
TEST_F(map_scripts, a_pause_holds_the_clock_and_a_script_pause_holds_the_scripts) {
    load(R"(<time_ecents name="s" repeat="true"><event type="tip" text="100010"/><event type="wait" time="0.1"/></time_ecents>)");
    map->action_time_ecent("s");
    root->m_pause = true;
    map->event_uptate(1.0f);
    EXPECT_FLOAT_EQ(map->m_time, 0.0f);
    EXPECT_TRUE(tips->texts.empty());
    root->m_pause = false;
    root->m_time_event_pause = true;
    map->event_uptate(1.0f);
    EXPECT_FLOAT_EQ(map->m_time, 1.0f);
    EXPECT_TRUE(tips->texts.empty());
    root->m_time_event_pause = false;
    map->event_uptate(1.0f);
    // The script restarts after each wait of 0.1, yet a single frame of a whole second shows one
    // tip, not ten: a wait ends the script's turn for that frame however long the frame is.
    EXPECT_EQ(tips->texts.size(), 1u);
}

TEST_F(map_scripts, stopping_a_script_running_twice_stops_the_earlier_copy) {
    load(R"(<time_ecents name="s"><event type="wait" time="5"/></time_ecents>)");
    map->action_time_ecent("s");
    // Lets the first copy take its wait before the second starts, so the two differ in progress;
    // the wait of 5 keeps both in the list.
    map->event_uptate(1.0f);
    map->action_time_ecent("s");
    ASSERT_EQ(map->m_time_ecents.size(), 2u);
    // Both copies carry the name "s", so only the address tells them apart. The list holds
    // pointers, so erasing the first entry doesn't move the event itself.
    const game::time_event* later = map->m_time_ecents[1].get();
    map->action_time_event_off("s");
    ASSERT_EQ(map->m_time_ecents.size(), 1u);
    EXPECT_EQ(map->m_time_ecents[0].get(), later);
    // The stop is written to the saved state even though another copy of the same script is still
    // running.
    EXPECT_TRUE(map->m_scene_mark->has_event("s"));
    map->action_time_event_off("other");
    EXPECT_EQ(lines("other事件未启动"), 1);
    EXPECT_TRUE(map->m_scene_mark->has_event("other"));  // recorded all the same
}

// Script s raises the flags and script t takes two of them back: stop_round undoes round_end, and
// game_play undoes game_pause.
TEST_F(map_scripts, flag_commands_set_the_map_and_the_game) {
    load(R"(<time_ecents name="s"><event type="round_end"/><event type="is_win"/><event type="game_pause"/></time_ecents>
            <time_ecents name="t"><event type="stop_round"/><event type="game_play"/></time_ecents>)");
    map->action_time_ecent("s");
    map->event_uptate(0.1f);
    EXPECT_TRUE(map->m_round_end);
    EXPECT_TRUE(map->m_is_win);
    EXPECT_TRUE(root->m_game_pause);
    // Script t is started and stepped while m_game_pause is set. That flag must not hold the
    // scripts the way m_pause does, or game_play could not be reached to lift it.
    map->action_time_ecent("t");
    map->event_uptate(0.1f);
    EXPECT_FALSE(map->m_round_end);
    EXPECT_FALSE(root->m_game_pause);
}

// Covers the optional attributes too: the name makes the unit findable through get_unit, ai_type 2
// is read as patrol, and the angle is in degrees.
TEST_F(map_scripts, the_unit_command_makes_a_unit_where_and_as_it_says) {
    // The raw string needs the x delimiter because position ends in )" and would close a plain R"(
    // literal there. The vector is read with or without parentheses, as position and paths show.
    load(R"x(<time_ecents name="s"><event type="unit" id="100101102" camp="1" position="(3, 0, 4)"
                  paths="1,0,1|2,0,2" ai_type="2" angle="0,90,0" name="wave_1"/></time_ecents>)x");
    map->action_time_ecent("s");
    map->event_uptate(0.1f);
    game::unit_ex* u = root->get_unit("wave_1");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->m_data->m_id, skeleton);
    EXPECT_EQ(u->m_camp, 1);
    EXPECT_FALSE(u->m_activate);
    EXPECT_EQ(u->position(), glm::vec3(3, 0, 4));
    EXPECT_NEAR(u->owner().get_transform().local_euler_angles().y, 90.0f, 0.01f);
    game::unit_ai* ai = u->m_ai.get();
    ASSERT_TRUE(ai);
    EXPECT_EQ(ai->m_ai_type, game::ai_type::patrol);
    // Only the last two points are compared, which leaves the AI free to hold others ahead of the
    // ones from the script.
    ASSERT_GE(ai->m_paths.size(), 2u);
    EXPECT_EQ(ai->m_paths[ai->m_paths.size() - 2], glm::vec3(1, 0, 1));
    EXPECT_EQ(ai->m_paths.back(), glm::vec3(2, 0, 2));
}

// A time above zero makes an entry wait for the clock; entries with time 0 are drawn from at
// random. While c isn't due, only the entries ahead of it, a and b, can be drawn; d stays out of
// reach behind it.
TEST_F(map_scripts, rounds_fire_timed_entries_once_in_order_and_draw_the_others) {
    load(R"(<rounds><round name="a" time="0"/><round name="b" time="0"/><round name="c" time="30"/><round name="d" time="0"/></rounds>
            <time_ecents name="a"/><time_ecents name="b"/><time_ecents name="c"/><time_ecents name="d"/>)");
    std::set<std::string> drawn;
    // Forty draws make it very unlikely that either a or b is missed. A draw leaves the list as it
    // was, so the same entry can come up again.
    for (int i = 0; i < 40; ++i) {
        map->m_time = 10.0f;
        map->next_event();
        drawn.insert(map->m_record_time_event);
        EXPECT_EQ(map->m_rounds.size(), 4u);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(map->m_record_time, 10.0f);
    // Now past c's time of 30, so c is chosen over any draw, and it is removed together with a and
    // b before it. That leaves d as the whole list.
    map->m_time = 31.0f;
    map->next_event();
    EXPECT_EQ(map->m_record_time_event, "c");
    ASSERT_EQ(map->m_rounds.size(), 1u);
    EXPECT_EQ(map->m_rounds[0].m_event, "d");
    EXPECT_EQ(map->m_time_ecents.back()->m_name, "c");
    map->next_event();
    EXPECT_EQ(map->m_record_time_event, "d");

    // After a defeat the last round's script starts again from when it was chosen.
    const std::size_t running = map->m_time_ecents.size();
    map->m_time = 50.0f;
    map->continue_game();
    // Entry d was chosen with the clock at 31, and continue_game goes back to that moment from 50.
    EXPECT_FLOAT_EQ(map->m_time, 31.0f);
    EXPECT_EQ(map->m_time_ecents.size(), running + 1);
    EXPECT_EQ(map->m_time_ecents.back()->m_name, "d");
}

// When no enemy is left, the win flag is looked at before the round-end flag: with both set the
// map is won and no card pick follows.
TEST_F(map_scripts, the_last_enemys_death_wins_the_map_or_opens_the_card_pick) {
    struct wave_case {
        const char* name;
        bool is_win, round_end;
        bool card_pick;
        std::int32_t round_after;
    };
    const wave_case cases[] = {
        {"a round's end opens the pick two seconds later", false, true, true, 2},
        {"the map's win opens no pick", true, true, false, 1},
        {"neither: nothing", false, false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also puts the round index back to 1, which the first row leaves at 2.
        map->clear_rounds();
        // The first row leaves the pick open, and an open panel would fail the next row's check
        // that it is closed.
        if (engine::object* cards = root->m_ui_root->find("ui_others/ui_select_card")) cards->set_active(false);
        game::unit_ex& first = enemy();
        game::unit_ex& last = enemy(slime, 6.0f);
        // Set after both enemies stand, so that the two kills below are the only deaths these
        // flags meet.
        map->m_is_win = c.is_win;
        map->m_round_end = c.round_end;
        kill(first);
        EXPECT_EQ(map->m_is_win, c.is_win);  // one enemy is still standing
        kill(last);
        // The last death uses the win up at once, without the delay that the card pick has.
        EXPECT_FALSE(map->m_is_win);
        // 1.9 and then 0.3 more seconds make 2.2, so the two checks sit on either side of the
        // two-second delay.
        seconds(1.9f);
        EXPECT_FALSE(card_pick_open());
        EXPECT_EQ(map->m_round_index, 1);
        seconds(0.3f);
        EXPECT_EQ(card_pick_open(), c.card_pick);
        EXPECT_EQ(map->m_round_index, c.round_after);
        // Opening the pick clears the flag; a won map leaves it as it was. For the rows this gives
        // false, true and false.
        EXPECT_EQ(map->m_round_end, c.round_end && !c.card_pick);
        if (c.card_pick) {
            // The pick is opened at the level of the new round, 2, so the index has to be raised
            // before the panel reads it.
            EXPECT_EQ(root->m_ui_root->find("ui_others/ui_select_card")->get_component<game::ui_select_card>()->m_level, 2);
            // The dead enemy has left the unit list by now, so its address is compared and nothing
            // is read through it.
            EXPECT_EQ(std::ranges::count_if(root->m_units, [&](const auto& u) { return u.get() == &last; }), 0);
        }
    }
}

// The friendly unit dies one second into the delay, when all enemies are dead and m_round_end is
// still set. Its death meets every condition for a round end, yet must not queue a second one: the
// index goes to 2, not 3.
TEST_F(map_scripts, a_death_while_the_round_end_is_due_ends_it_once) {
    game::unit_ex& last = enemy();
    game::unit_ex& friendly = enemy(slime, 6.0f);
    // Has to change before the kill below; as camp 1 this unit would count as an enemy still
    // standing and the round would not end.
    friendly.m_camp = 0;
    map->m_round_end = true;
    kill(last);
    seconds(1.0f);
    kill(friendly);
    seconds(2.0f);
    EXPECT_EQ(map->m_round_index, 2);
}

// The delayed round end must not outlive the map it was queued for: clear_all comes after one of
// its two seconds, and two more pass without a pick or a raised index.
TEST_F(map_scripts, a_round_end_due_when_the_map_is_cleared_does_nothing) {
    game::unit_ex& last = enemy();
    map->m_round_end = true;
    kill(last);
    seconds(1.0f);
    map->clear_all();  // going home clears the map
    seconds(2.0f);
    EXPECT_FALSE(card_pick_open());
    EXPECT_EQ(map->m_round_index, 1);
}

// The hero dies first, so he is among the dead when the round end sweeps the unit list. He has to
// stay, both as an object and as an entry in m_units.
TEST_F(map_scripts, the_round_end_clears_the_dead_but_not_a_dead_hero) {
    game::unit_ex& last = enemy();
    map->m_round_end = true;
    kill(*hero);
    kill(last);
    seconds(2.5f);
    EXPECT_EQ(map->m_round_index, 2);
    // A weak handle turns empty if its object is destroyed, so after one more frame it can be
    // asked whether the hero is still there, which the raw pointer can't tell.
    const engine::weak<game::unit_ex> kept(hero);
    frame();
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::ranges::count_if(root->m_units, [&](const auto& u) { return u.get() == hero; }), 1);
}

// No m_round_end is set beforehand: the call alone is enough to bring the round to 2 after the
// usual delay. The kills happen at once, before any frame runs.
TEST_F(map_scripts, forcing_the_round_end_kills_every_enemy_standing) {
    game::unit_ex& a = enemy();
    game::unit_ex& b = enemy(slime, 6.0f);
    map->test_round_end();
    EXPECT_TRUE(a.is_die());
    EXPECT_TRUE(b.is_die());
    EXPECT_FALSE(hero->is_die());
    EXPECT_TRUE(map->all_enemy_die());
    seconds(2.5f);
    EXPECT_EQ(map->m_round_index, 2);
}

// Event one waits for a and b, two waits for b and the stranger, and off is stopped by b alone. An
// event starts or stops when the last unit listed for it has died, so a unit may be named in many
// lists.
TEST_F(map_scripts, the_last_listed_death_starts_and_stops_events) {
    load(R"(<time_ecents name="one"><event type="wait" time="9"/></time_ecents>
            <time_ecents name="two"><event type="wait" time="9"/></time_ecents>
            <time_ecents name="off"><event type="wait" time="9"/></time_ecents>)");
    game::unit_ex& a = enemy();
    game::unit_ex& b = enemy(slime, 6.0f);
    game::unit_ex& stranger = enemy(slime, 8.0f);
    a.owner().set_name("m_only_u_1_a");
    b.owner().set_name("m_only_u_1_b");
    stranger.owner().set_name("m_only_u_1_c");
    // Camp 2 is neither the hero's nor the enemy's side, so this death must leave the count for
    // event two unchanged.
    stranger.m_camp = 2;
    map->add_death_events("m_only_u_1_a", {"one"}, {});
    map->add_death_events("m_only_u_1_b", {"one", "two"}, {"off"});
    map->add_death_events("m_only_u_1_c", {"two"}, {});
    map->action_time_ecent("off");
    // Counts copies by name instead of asking whether one exists, so an event started twice would
    // show up as 2.
    const auto running = [&](const char* name) {
        return std::ranges::count_if(map->m_time_ecents, [&](const auto& e) { return e->m_name == name; });
    };
    kill(stranger);  // not of the enemy camp: no kill, no count
    EXPECT_FALSE(map->m_scene_mark->has_kill_unit("m_only_u_1_c"));
    kill(b);
    EXPECT_TRUE(map->m_scene_mark->has_kill_unit("m_only_u_1_b"));
    EXPECT_EQ(running("one"), 0);  // a still stands
    EXPECT_EQ(running("off"), 0);  // b was its only unit
    kill(a);
    EXPECT_EQ(running("one"), 1);
    EXPECT_EQ(running("two"), 0);  // the stranger's death did not count
}

// One death can empty several lists; each of them has to be acted on, in the order the names were
// given.
TEST_F(map_scripts, a_unit_listed_last_in_two_start_lists_starts_both) {
    load(R"(<time_ecents name="one"><event type="wait" time="9"/></time_ecents>
            <time_ecents name="two"><event type="wait" time="9"/></time_ecents>)");
    game::unit_ex& a = enemy();
    a.owner().set_name("m_only_u_1_a");
    map->add_death_events("m_only_u_1_a", {"one", "two"}, {});
    kill(a);
    // An ASSERT, because the lines below index the list and must not run when it is shorter.
    ASSERT_EQ(map->m_time_ecents.size(), 2u);
    EXPECT_EQ(map->m_time_ecents[0]->m_name, "one");
    EXPECT_EQ(map->m_time_ecents[1]->m_name, "two");
}

// Each row is well-formed XML, so the refusal has to come from the script readers and not from the
// parser.
TEST_F(map_scripts, bad_scripts_are_refused_with_file_and_line) {
    struct bad_case {
        const char* element;
        // Part of the message only; the file and line ahead of it are checked separately.
        const char* why;
    };
    // Some values would pass a looser reader: inf parses as a float but isn't accepted as a time,
    // 1.5 is a number but not an id, and one bad point spoils a whole path list.
    const bad_case cases[] = {
        {R"(<time_ecents name="s"><event type="jump"/></time_ecents>)", "unknown command type 'jump'"},
        {R"(<time_ecents name="s"><event time="1"/></time_ecents>)", "missing attribute 'type'"},
        {R"(<time_ecents name="s"><event type="wait"/></time_ecents>)", "missing attribute 'time'"},
        {R"(<time_ecents name="s"><event type="wait" time="soon"/></time_ecents>)", "attribute 'time' expected a number"},
        {R"(<time_ecents name="s"><event type="wait" time="inf"/></time_ecents>)", "attribute 'time' expected a number"},
        {R"(<time_ecents name="s"><event type="cam_move" position="1,2" time="1"/></time_ecents>)",
         "attribute 'position' expected a vector"},
        {R"(<time_ecents name="s"><event type="unit" id="1" camp="1" position="0,0,0" paths="1,0,1|x"/></time_ecents>)",
         "attribute 'paths' expected a '|' list of vectors"},
        {R"(<time_ecents name="s"><event type="unit" id="1" camp="1" position="0,0,0" paths="" ai_type="7"/></time_ecents>)",
         "attribute 'ai_type' expected a whole number from 0 to 3"},
        {R"(<time_ecents name="s"><event type="cam_unit" id="1.5"/></time_ecents>)", "attribute 'id' expected a whole number"},
        {R"(<time_ecents name="s"><wait time="1"/></time_ecents>)", "not a command element"},
        {R"(<time_ecents name="s" repeat="yes"/>)", "attribute 'repeat' expected true or false"},
        {R"(<time_ecents/>)", "missing attribute 'name'"},
        {R"(<time_ecents name="a|b"/>)", "attribute 'name' holds '|'"},
        {R"(<rounds><round name="a"/></rounds>)", "missing attribute 'time'"},
        {R"(<rounds><round name="a" time="x"/></rounds>)", "attribute 'time' expected a number"},
        {R"(<rounds><round time="1"/></rounds>)", "missing attribute 'name'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        const std::string text = std::string("<map>\n<scenes>\n") + c.element + "\n</scenes>\n</map>";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(text.c_str()));
        const pugi::xml_node node = doc.child("map").child("scenes").first_child();
        std::string error;
        // The two readers report failure differently, one with an empty optional and the other
        // with a null pointer; both are turned into one bool here.
        const bool read = std::string_view(node.name()) == "rounds"
                              ? game::read_rounds(node, "map/bad", text, error).has_value()
                              : game::read_time_ecents(node, "map/bad", text, error) != nullptr;
        EXPECT_FALSE(read);
        EXPECT_TRUE(error.starts_with("map/bad:3: ")) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST_F(map_scripts, a_once_script_says_so_and_optional_attributes_may_be_left_out) {
    const std::string text =
        R"(<time_ecents name="intro" once=""><event type="unit" id="1" camp="1" position="0,0,0" paths=""/></time_ecents>)";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    std::string error;
    const auto script = game::read_time_ecents(doc.first_child(), "map/ok", text, error);
    ASSERT_TRUE(script) << error;
    EXPECT_TRUE(script->m_once);
    EXPECT_FALSE(script->m_repeat);
    ASSERT_EQ(script->m_events.size(), 1u);
    // A command's attributes are looked up by index, and has() tells whether an optional one was
    // given, so a caller can ask before reading it.
    const game::time_command& c = script->m_events[0];
    EXPECT_TRUE(c.points(3).empty());
    EXPECT_FALSE(c.has(4));
    EXPECT_FALSE(c.has(7));
}

// Plays the sample's real map file from its start script to the win, with test_round_end standing
// in for the fighting.
TEST_F(map_scripts, the_mushroom_cave_sends_its_waves_until_the_lich_falls) {
    const auto text = g.assets.read_text("map/main_2");
    ASSERT_TRUE(text);
    load_map("map/main_2", *text);
    map->action_time_ecent("game_start");
    // The manager is switched off in SetUp, so each pass steps the scripts by hand and then the
    // rest of the world, at 60 steps a second: play(3.5f) makes 210 of them.
    const auto play = [&](float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) {
            map->event_uptate(1.0f / 60.0f);
            frame();
        }
    };
    const auto enemies = [&] {
        return std::ranges::count_if(root->m_units, [](const auto& u) { return u && u->m_camp == 1 && !u->is_die(); });
    };
    play(3.5f);
    EXPECT_NE(map->m_record_time_event, "wave_lich");
    std::vector<std::string> waves;
    // Starts at 2 because that is the index expected once the first wave has been beaten.
    for (int round = 2; map->m_record_time_event != "wave_lich"; ++round) {
        SCOPED_TRACE(round);
        waves.push_back(map->m_record_time_event);
        // Ends the test if the lich's wave doesn't come; otherwise a faulty map file would keep
        // this loop running forever.
        ASSERT_LT(round, 20);
        play(1.5f);  // the wave is all there
        EXPECT_GT(enemies(), 0);
        EXPECT_TRUE(map->m_round_end);
        map->test_round_end();
        // Longer than the two-second delay between the last death and the card pick.
        play(2.5f);
        ASSERT_TRUE(card_pick_open());
        EXPECT_EQ(map->m_round_index, round);
        // Closing the pick lets the units move and the map go on.
        root->m_ui_root->find("ui_others/ui_select_card")->get_component<game::ui_select_card>()->close();
    }
    play(1.5f);
    EXPECT_TRUE(map->m_is_win);
    ASSERT_TRUE(root->get_unit("main_2_lich"));
    // Same call as in the waves, but with m_is_win set the deaths win the map, and no pick opens
    // afterwards.
    map->test_round_end();
    EXPECT_FALSE(map->m_is_win);
    play(2.5f);
    EXPECT_FALSE(card_pick_open());
    // Slimes or bats first, skeletons once their time is over, the lich last of all.
    ASSERT_FALSE(waves.empty());
    EXPECT_NE(waves.front(), "wave_skeletons");
    EXPECT_EQ(waves.back(), "wave_skeletons") << ::testing::PrintToString(waves);
    // A timed entry takes everything before it out of the list, so an empty list shows that the
    // lich's was the last one.
    EXPECT_TRUE(map->m_rounds.empty());
}

}  // namespace
}  // namespace hero_test
