/*
 * Runs the whole game for a test: it makes a temporary data folder, boots the game on it, and
 * drives it by frames, input scripts and presses on screen objects. A failed boot is kept as text
 * in m_error, and the other calls rely on a boot that went through. Game time moves only through
 * step(), which the waiting helpers call, so limits are in game seconds and not in real ones.
 * enter_camp() comes before play_the_opening(), which starts from the camp's screen.
 */
#include "fresh_game.h"

#include <stdlib.h>

#include "engine/core/object.h"
#include "engine/input/input_script.h"
#include "engine/ui/button.h"
#include "game/app/boot.h"
#include "game/core/sys.h"
#include "game/profile/player.h"
#include "game/units/core/unit_ex.h"

namespace fresh_game {

namespace fs = std::filesystem;

data_folder::data_folder() {
    std::string pattern = (fs::temp_directory_path() / "delve-game-XXXXXX").string();
    // When no folder can be made the path stays empty, which is how booted_game and the destructor
    // recognise the failure.
    if (mkdtemp(pattern.data())) m_path = pattern;
}

data_folder::~data_folder() {
    // The game's log file lies in the folder.
    engine::log::open_file("");
    // The overload with an error code does not throw on a file it can't remove, which matters in a
    // destructor.
    std::error_code ignored;
    if (!m_path.empty()) fs::remove_all(m_path, ignored);
}

// The folder can't be copied or moved, so it is built in place inside the optional. The other
// constructor leaves the optional empty, and the caller's folder is then not removed.
booted_game::booted_game() : m_own_data(std::in_place) {
    if (m_own_data->path().empty()) {
        m_error = "no temporary data folder";
        return;
    }
    boot(m_own_data->path());
}

booted_game::booted_game(const fs::path& data) { boot(data); }

void booted_game::boot(const fs::path& data) {
    game::boot_options options;
    options.data_dir = data;
    options.content_dir = DELVE_CONTENT_DIR;
    if (!game::boot(w, options, m_error)) return;
    // The root's start-up steps run in the first frame, so startup_done() can only be judged after
    // it.
    step();
    root = game::sys::instance();
    if (!root)
        m_error = "no root";
    else if (!root->startup_done())
        m_error = root->startup_error();
}

void booted_game::step(int frames) {
    for (int i = 0; i < frames; ++i) w.step(dt);
}

// A part of a frame is dropped: 0.04 s is 2.4 frames and gives two steps.
void booted_game::seconds(float s) { step(static_cast<int>(s / dt)); }

::testing::AssertionResult booted_game::run_script(const std::string& script, float limit) {
    auto& runner = w.service<engine::input_script>();
    std::string error;
    if (!runner.load(script, error)) return ::testing::AssertionFailure() << error << "\n" << script;
    if (!step_until([&] { return runner.finished(); }, limit))
        return ::testing::AssertionFailure() << "not played through in " << limit << " s:\n" << script;
    step();
    return ::testing::AssertionSuccess();
}

// A path that doesn't exist counts as not shown, and so does an object that is active itself under
// a hidden parent.
bool booted_game::shown(const std::string& path) const {
    const engine::object* o = w.find("sys/ui_root/" + path);
    return o && o->active_in_hierarchy();
}

::testing::AssertionResult booted_game::tap(const std::string& path) {
    std::string why;
    if (!engine::press(w, "sys/ui_root/" + path, why)) return ::testing::AssertionFailure() << path << ": " << why;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult booted_game::enter_camp() {
    const char* terms = "ui_login/condition/frame/ok";
    const char* start = "ui_login/start_game";
    // The result is not used: the terms don't show on every run, so either object ends the wait.
    // If neither came, the longer wait for the start button reports it.
    step_until([&] { return shown(terms) || shown(start); }, 10.0f);
    if (shown(terms))
        if (auto agreed = tap(terms); !agreed) return agreed;
    if (!step_until([&] { return shown(start); }, 60.0f))
        return ::testing::AssertionFailure() << "the start button never showed";
    if (auto started = tap(start); !started) return started;
    // The player is tested before it is read, since it may not exist yet while the camp loads.
    const auto in_camp = [&] {
        return root->m_player && root->m_player->m_at_home && shown("main_gui") && logs.contains("build home");
    };
    if (!step_until(in_camp, 20.0f))
        return ::testing::AssertionFailure() << "not in the camp: " << ::testing::PrintToString(logs.lines());
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult booted_game::play_the_opening() {
    // The whole script shares run_script's default limit of 60 seconds of game time, waits
    // included. Each wait_for names an object that must be there before the presses that follow
    // it.
    auto played = run_script(
        "wait_for sys/novel/stage/printer 60\nwait 0.2\n"
        "press sys/novel/stage/ContinueInputUI\nwait 0.2\n"
        "press sys/novel/stage/ContinueInputUI\nwait 0.2\n"
        "press sys/novel/stage/ContinueInputUI\n"
        "wait_for sys/novel/stage/menu/0 10\npress sys/novel/stage/menu/0\nwait 1\n"
        "press sys/novel/stage/ContinueInputUI\n"
        "wait_for sys/ui_root/ui_others/ui_inputname 10\nwait 0.2\n"
        "press sys/ui_root/ui_others/ui_inputname/frame/random\n"
        "type sys/ui_root/ui_others/ui_inputname/frame/input x\nwait 0.1\n"
        "press sys/ui_root/ui_others/ui_inputname/frame/submit\n"
        "wait_for sys/ui_root/ui_guide/task 10\nwait 0.5\npress sys/ui_root/ui_guide/close\n");
    if (!played) return played;
    // A script played to its end doesn't prove that the map was built, so the log is asked too.
    if (!logs.contains("build opening at born point"))
        return ::testing::AssertionFailure() << "no opening map: " << ::testing::PrintToString(logs.lines());
    return ::testing::AssertionSuccess();
}

// Null when the boot gave no root or there is no player yet, so callers can ask at any time.
game::unit_ex* booted_game::hero() const { return root && root->m_player ? root->m_player->m_unit.get() : nullptr; }

}  // namespace fresh_game
