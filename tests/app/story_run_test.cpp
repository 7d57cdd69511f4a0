// The opening story and the first guide in whole runs of the real `delve` on a fresh data folder,
// clicked through by a script as a player clicks.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/kv_store.h"
#include "engine/ui/text.h"
#include "game/app/fresh_game.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/ui/ui_tips.h"
#include "run_delve.h"

namespace {

using delve_run::run_delve;
using delve_run::temp_root;

// DELVE_TEST_DIR is a string literal from the build, so a script is found whatever folder the
// tests are started in.
std::string fixture(const char* name) { return std::string(DELVE_TEST_DIR) + "/app/fixtures/" + name; }

// Calls with the same root share its data folder, which is how a second run meets what the first
// one stored. The output file lies beside that folder, under a name of its own for each run, so a
// later run does not overwrite the earlier log.
delve_run::run_result play(const temp_root& root, const char* script, const char* output) {
    return run_delve({"--headless", "--data", (root.path / "data").string(), "--content", DELVE_CONTENT_DIR,
                      "--script", fixture(script), "--frames", "3000"},
                     root.path / output);
}

// Meant for after play() has returned, when the game's process has ended. A store that cannot be
// opened answers false, the same as a key that is absent.
bool stored(const temp_root& root, const char* key) {
    engine::kv_store store;
    return store.open(root.path / "data/store.db") && store.has_key(key);
}

// The script's lines that could not be done, but the terms' "ok" a second run need not press.
std::string script_faults(const std::string& output, int terms_line) {
    const std::string mark = "input script line ";
    const std::string terms = mark + std::to_string(terms_line) + ":";
    std::string faults;
    // The next search starts one character past the last match; starting at the match itself would
    // find it again forever.
    for (std::size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + 1)) {
        // Cuts from the mark to the end of its line. In a last line with no newline the count
        // becomes huge, and substr then stops at the end of the text.
        const std::string line = output.substr(at, output.find('\n', at) - at);
        // An rfind limited to position 0 is a test for "starts with": the result is 0 on a match
        // and npos otherwise.
        if (line.rfind(terms, 0) != 0) faults += line + "\n";
    }
    return faults;
}

TEST(story_run, the_first_run_plays_the_opening_takes_a_name_and_builds_the_opening_map) {
    temp_root root;
    const auto first = play(root, "opening.txt", "first.txt");
    ASSERT_EQ(first.exit_code, 0) << first.output;
    // The position is kept because the later searches start from it, so nothing logged before the
    // home map can pass for a step of the opening.
    const std::size_t camp = first.output.find("build home at born point \"0\"");
    ASSERT_NE(camp, std::string::npos) << first.output;
    // The refused name kept the dialog open: its dice and the second submit were pressed.
    EXPECT_EQ(script_faults(first.output, 0), "") << first.output;
    const std::size_t opening = first.output.find("build opening at born point \"0\"", camp);
    EXPECT_NE(opening, std::string::npos) << "the opening map built once the name was taken\n" << first.output;
    // Each step as the log tells it, in order.
    std::size_t at = camp;
    // Each search starts where the step before it was found. A step logged too early is therefore
    // not found, and the assertion names it.
    for (const char* step : {"story play opening", "player name ", "build opening", "first adventure: the guide's task page"}) {
        at = first.output.find(step, at);
        ASSERT_NE(at, std::string::npos) << step << "\n" << first.output;
    }
    EXPECT_TRUE(stored(root, "main_story"));

    const auto second = play(root, "guide_after_opening.txt", "second.txt");
    ASSERT_EQ(second.exit_code, 0) << second.output;
    EXPECT_EQ(script_faults(second.output, 4), "") << "the guide, not the opening\n" << second.output;
    EXPECT_TRUE(stored(root, "first_unlock_200000"));
}

// Only a finished opening may leave main_story in the store. If a run that quit halfway stored it,
// the player would never see the rest of the story.
TEST(story_run, a_run_stopped_inside_the_opening_plays_it_again) {
    temp_root root;
    const auto first = play(root, "opening_stopped.txt", "first.txt");
    ASSERT_EQ(first.exit_code, 0) << first.output;
    EXPECT_FALSE(stored(root, "main_story"));
    EXPECT_EQ(first.output.find("uiNameError"), std::string::npos)
        << "the story's screens go quietly at the quit\n" << first.output;
    const auto second = play(root, "opening.txt", "second.txt");
    ASSERT_EQ(second.exit_code, 0) << second.output;
    EXPECT_EQ(script_faults(second.output, 5), "") << "the opening again\n" << second.output;
    EXPECT_TRUE(stored(root, "main_story"));
}

// The same first run played in-process, to read what the screens show.
const std::string inputname = "sys/ui_root/ui_others/ui_inputname/frame/";
// One script made of joined literals, each with its own newline. It ends with the name dialog on
// screen, so a test can go on with its own typing.
const char* const opening_to_the_name =
    "wait_for sys/novel/stage/printer 60\n"
    "wait 0.2\n"
    "press sys/novel/stage/ContinueInputUI\n"
    "wait 0.2\n"
    "press sys/novel/stage/ContinueInputUI\n"
    "wait 0.2\n"
    "press sys/novel/stage/ContinueInputUI\n"
    "wait_for sys/novel/stage/menu/0 10\n"
    "press sys/novel/stage/menu/0\n"
    "wait 1\n"
    "press sys/novel/stage/ContinueInputUI\n"
    "wait_for sys/ui_root/ui_others/ui_inputname 10\n"
    "wait 0.2\n";

// A tip counts only while its line exists and is not being destroyed, and its text must match in
// full. Lines without the label are passed over.
bool tip_showing(const fresh_game::booted_game& game, const std::string& text) {
    for (const auto& line : game.root->m_taps->m_taps)
        if (const engine::object* l = line.get(); l && !l->is_destroying())
            if (const engine::object* t = l->find("back/text"))
                if (const auto* label = t->get_component<engine::text>(); label && label->get_text() == text) return true;
    return false;
}

// A missing object or label gives a marker text instead of a null access, so a failed comparison
// prints what was wrong.
std::string hud_name(const fresh_game::booted_game& game) {
    const engine::object* label = game.w.find("sys/ui_root/main_gui/left_tap/player/name");
    const auto* text = label ? label->get_component<engine::text>() : nullptr;
    return text ? text->get_text() : "(no name label)";
}

// The data folder is declared outside the inner block: the first game is destroyed at the block's
// end, before the second one opens the same folder.
TEST(story_run, a_refused_name_tips_why_and_the_taken_one_shows_on_the_hud_then_the_first_adventure_shows_the_guide) {
    fresh_game::data_folder data;
    std::string name;
    {
        fresh_game::booted_game game(data.path());
        ASSERT_TRUE(game.booted()) << game.boot_error();
        ASSERT_TRUE(game.enter_camp());
        ASSERT_TRUE(game.run_script(opening_to_the_name));
        // The dialog opens on a drawn name, which typing adds to: the player clears it first (a
        // long one with " a b" would be refused for its length instead).
        std::string clear_the_name = "type " + inputname + "input x\n";
        // Each press is a separate key_down and key_up with a pause after both, 24 presses in all,
        // to empty the field of the drawn name and the typed x.
        for (int i = 0; i < 24; ++i) clear_the_name += "key_down backspace\nwait 0.02\nkey_up backspace\nwait 0.02\n";
        ASSERT_TRUE(game.run_script(clear_the_name));
        ASSERT_TRUE(game.run_script("type " + inputname + "input a b\nwait 0.1\npress " + inputname + "submit\n"));
        EXPECT_TRUE(tip_showing(game, game::game_data::instance().get_t_language("100273")))
            << "a name with a space is refused with its tip";
        EXPECT_TRUE(game.shown("ui_others/ui_inputname")) << "and the dialog stays";

        ASSERT_TRUE(game.run_script("press " + inputname + "random\nwait 0.1\npress " + inputname + "submit\n"));
        EXPECT_FALSE(game.shown("ui_others/ui_inputname"));
        // The name is drawn at random, so the test reads it from the player and compares the label
        // and the log with that. An empty name would make the log check pass on the bare prefix.
        name = game.root->m_player->m_playername;
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(hud_name(game), name);
        EXPECT_TRUE(game.logs.contains("player name " + name));

        // The opening map is the first adventure: the guide's task page shows once the map stands.
        ASSERT_TRUE(game.step_until([&] { return game.shown("ui_guide/task"); }, 10.0f))
            << ::testing::PrintToString(game.logs.lines());
        EXPECT_TRUE(game.logs.contains("build opening at born point"));
        EXPECT_TRUE(game.logs.contains("first adventure: the guide's task page"));
        ASSERT_TRUE(game.tap("ui_guide/close"));
        EXPECT_FALSE(game.shown("ui_guide"));
    }
    fresh_game::booted_game again(data.path());
    ASSERT_TRUE(again.booted()) << again.boot_error();
    ASSERT_TRUE(again.enter_camp());
    EXPECT_EQ(hud_name(again), name) << "the name came back with the profile";
    // Gives the guide time to appear; looking right after entering the camp would prove little.
    again.seconds(2.0f);
    EXPECT_FALSE(again.shown("ui_guide")) << "the guide shows once";
}

}  // namespace
