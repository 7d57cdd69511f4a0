// Playing stories: one statement after another at the player's frame steps, prints awaiting a
// press, menus, waits, jumps, and older plays finishing into nothing.
#include "engine/novel/novel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/assets/memory_source.h"

namespace {

namespace ops = engine::operands;

// What the host's words did, in order.
std::vector<std::string>& trace() {
    // The host words are plain functions and cannot reach the fixture, so they share this list. It
    // lives through all tests, which is why the fixture clears it.
    static std::vector<std::string> lines;
    return lines;
}

// Calling done is what lets the play move on to its next statement.
void run_mark(engine::novel::story_call& c) {
    trace().push_back("mark " + c.arg("v")->text);
    c.done();
}
// Replaces its play with another story.
void run_swap(engine::novel::story_call& c) {
    // Does not call done: the play this call belongs to is replaced, so its next statement must
    // not run.
    trace().push_back("swap");
    c.player.play(c.arg("story")->text);
}

// Registers the words while the program's statics are set up, before any test runs. TestQuiet has
// no function at all and still has to finish when it is run.
const engine::novel::register_story_words host_words{
    {"TestMark", {{ops::name("v")}, run_mark}},
    {"TestSwap", {{ops::name("story")}, run_swap}},
    {"TestQuiet", {{}}},
};

class playing : public ::testing::Test {
protected:
    playing() {
        trace().clear();
        w.service<engine::asset_db>().add_source(assets);
        // Presses are ignored while input is off, so the stories with prints could not go on
        // without this.
        player.set_input(true);
    }
    void story(const std::string& name, const std::string& text) { assets->put("story/" + name, "text", text); }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) w.step(dt);
    }

    // Declared before the world, so the capture is already there when the world is built and
    // outlives it.
    engine::log::capture log;
    engine::world w;
    std::shared_ptr<engine::testing::memory_source> assets = std::make_shared<engine::testing::memory_source>();
    engine::novel::novel& player = w.service<engine::novel::novel>();
};

TEST_F(playing, a_play_starts_at_the_next_frame_step_and_prints_wait_for_a_press) {
    story("intro", "TestMark v=1\nA: hello\nTestMark v=2\n");
    std::vector<std::string> started;
    player.play("intro", "", [&](const std::string& error) { started.push_back(error); });
    EXPECT_TRUE(trace().empty()) << "nothing inside the starting call";
    EXPECT_TRUE(started.empty());
    frames(1);
    // One call with an empty text means the story started; a refusal passes its error here
    // instead.
    EXPECT_EQ(started, std::vector<std::string>{""});
    EXPECT_EQ(trace(), std::vector<std::string>{"mark 1"});
    EXPECT_TRUE(player.printer().shown);
    EXPECT_EQ(player.printer().speaker, "A");
    EXPECT_EQ(player.printer().text, "hello");
    frames(5);
    EXPECT_EQ(trace().size(), 1u) << "the print waits";
    player.set_input(false);
    player.press_continue();
    frames(1);
    EXPECT_EQ(trace().size(), 1u) << "input off ignores presses";
    player.set_input(true);
    player.press_continue();
    EXPECT_EQ(trace().size(), 1u) << "the press goes on at the next step";
    frames(1);
    EXPECT_EQ(trace(), (std::vector<std::string>{"mark 1", "mark 2"}));
    EXPECT_FALSE(player.is_playing());
}

TEST_F(playing, a_menu_is_its_adjacent_choices_and_a_pick_goes_where_it_says) {
    // The second choice names no label, so picking it goes on after the menu to "after". Each stop
    // keeps one branch from running into the next.
    story("ask", "> left -> l\n> right\n> up -> u\nTestMark v=after\nstop\n@l\nTestMark v=left\nstop\n@u\nTestMark v=up\n");
    struct pick_case {
        std::size_t pick;
        const char* mark;
    };
    for (const pick_case c : {pick_case{0, "mark left"}, {1, "mark after"}, {2, "mark up"}}) {
        trace().clear();
        player.play("ask");
        frames(2);
        EXPECT_EQ(player.menu(), (std::vector<std::string>{"left", "right", "up"}));
        EXPECT_TRUE(trace().empty());
        player.pick(c.pick);
        frames(2);
        EXPECT_EQ(trace(), std::vector<std::string>{c.mark});
        EXPECT_TRUE(player.menu().empty());
    }
}

TEST_F(playing, a_wait_holds_the_play_for_its_seconds) {
    story("pause", "wait 0.5\nTestMark v=1\n");
    player.play("pause");
    // 20 frames of 1/60 s are 0.33 s, short of the 0.5 s wait; the 12 below bring it to 0.53 s.
    frames(20);  // a third of a second
    EXPECT_TRUE(trace().empty());
    frames(12);
    EXPECT_EQ(trace(), std::vector<std::string>{"mark 1"});
}

TEST_F(playing, a_newer_play_leaves_the_older_ones_work_finishing_into_nothing) {
    story("slow", "wait 0.1\nTestMark v=old\n");
    story("fast", "TestMark v=new\n");
    story("swapper", "TestSwap story=fast\nTestMark v=never\n");
    player.play("slow");
    frames(1);
    player.play("fast");
    // The older wait of 0.1 s is over after about six frames, so 30 frames would show its mark if
    // it still counted.
    frames(30);
    EXPECT_EQ(trace(), std::vector<std::string>{"mark new"});

    trace().clear();
    player.play("swapper");
    frames(3);
    EXPECT_EQ(trace(), (std::vector<std::string>{"swap", "mark new"})) << "a command replaced its play";

    trace().clear();
    story("printing", "A: hi\nTestMark v=never\n");
    player.play("printing");
    frames(1);
    player.stop();
    // The print was waiting for exactly this press when its play was stopped.
    player.press_continue();
    frames(3);
    EXPECT_TRUE(trace().empty()) << "a stopped play's print goes nowhere";
}

TEST_F(playing, jumps_labels_and_indexes) {
    story("loop", "@top\nTestMark v=a\n-> end\nTestMark v=skipped\n@end\nTestMark v=b\n");
    player.play("loop", "end");
    frames(2);
    EXPECT_EQ(trace(), std::vector<std::string>{"mark b"});
    trace().clear();
    player.play("loop");
    frames(3);
    EXPECT_EQ(trace(), (std::vector<std::string>{"mark a", "mark b"}));
    EXPECT_TRUE(player.has_label("top"));
    // Labels take no index: mark a is 0, the jump 1, the skipped mark 2 and mark b 3. Playing from
    // index 2 below therefore starts at the statement the jump passes over.
    EXPECT_EQ(player.played_index(), 3u) << "the last statement started";
    trace().clear();
    player.play_from_index(2);
    frames(2);
    EXPECT_EQ(trace(), (std::vector<std::string>{"mark skipped", "mark b"}));
}

TEST_F(playing, a_story_in_a_circle_goes_on_without_holding_a_frame) {
    story("circle", "@a\n-> a\n");
    player.play("circle");
    // The story only jumps to itself, so a player that ran on until something made it wait would
    // never return from the first step.
    frames(3);
    EXPECT_TRUE(player.is_playing());
}

TEST_F(playing, a_missing_or_bad_story_or_label_reports_and_plays_nothing) {
    story("bad", "Nonsense\n");
    story("good", "TestMark v=1\n");
    struct refusal {
        const char* name;
        const char* label;
        const char* error;
    };
    for (const refusal r : {refusal{"none", "", "story/none.txt: no such story"},
                            {"bad", "", "story/bad.txt:1: unknown word 'Nonsense'"},
                            {"good", "nowhere", "story/good.txt: no label 'nowhere'"}}) {
        // Tells a callback that never ran from one that reported success with an empty text.
        std::string got = "not called";
        player.play(r.name, r.label, [&](const std::string& e) { got = e; });
        frames(1);
        EXPECT_EQ(got, r.error);
        EXPECT_TRUE(log.contains(r.error));
    }
    EXPECT_TRUE(trace().empty());
}

TEST_F(playing, commands_run_from_code_finish_through_their_callback) {
    int finished = 0;
    std::string error;
    EXPECT_TRUE(player.run("TestMark", {{"v", "code"}}, [&] { ++finished; }, error)) << error;
    // The empty name passes the value by position, as in the story line "wait 0.2".
    EXPECT_TRUE(player.run("wait", {{"", "0.2"}}, [&] { ++finished; }, error)) << error;
    EXPECT_TRUE(player.run("TestQuiet", {}, [&] { ++finished; }, error)) << error;
    EXPECT_FALSE(player.run("TestMark", {{"w", "x"}}, {}, error));
    EXPECT_EQ(error, "TestMark has no parameter 'w'");
    // The command itself runs inside the call to run, before any frame; only its finishing
    // callback waits for a step. The refused call left no mark.
    EXPECT_EQ(trace(), std::vector<std::string>{"mark code"});
    frames(1);
    EXPECT_EQ(finished, 2) << "the mark and the quiet word, at the next step; the wait later";
    // With the frame above this makes 16 frames, or 0.27 s, enough for the wait of 0.2 s.
    frames(15);
    EXPECT_EQ(finished, 3);
}

TEST_F(playing, the_locale_is_kept_and_logged) {
    player.set_locale("zh-TW");
    EXPECT_EQ(player.locale(), "zh-TW");
    EXPECT_TRUE(log.contains("story locale zh-TW"));
}

}  // namespace
