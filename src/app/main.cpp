// delve: runs the game, in a window when there is a display (DISPLAY or SDL_VIDEODRIVER set)
// and it opens; else headless, on fixed steps. DELVE_REQUIRE_GL=1 makes a window that fails to
// open an error instead (CI: a test run never passes undrawn).
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "engine/assets/asset_db.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/store/kv_store.h"
#include "engine/window/window.h"
#include "game/app/boot.h"
#include "game/app/frame_count.h"
#include "game/core/sys.h"
#include "game/data/content_check.h"

namespace {

bool read_file(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool set_in_environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The window, or null to run headless; false when the run must stop (the window was required).
bool open_window(engine::world& world, std::unique_ptr<engine::window>& out) {
    if (!set_in_environment("DISPLAY") && !set_in_environment("SDL_VIDEODRIVER")) {
        engine::log::warning("window: no display (neither DISPLAY nor SDL_VIDEODRIVER is set); running headless");
        return true;
    }
    engine::window::open_result opened = engine::window::open(world);
    if (opened.opened) {
        out = std::move(opened.opened);
        return true;
    }
    const char* required = std::getenv("DELVE_REQUIRE_GL");
    if (required != nullptr && std::string(required) == "1") {
        engine::log::error("window: " + opened.why + "; DELVE_REQUIRE_GL=1 forbids running headless");
        return false;
    }
    engine::log::warning("window: " + opened.why + "; running headless");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"delve"};
    game::boot_options options;
    options.data_dir = game::default_data_dir();
    options.content_dir = "content";
    options.shipped_dir = DELVE_SHIPPED_DIR;
    std::string data_dir, content_dir, script_file, log_level = "info";
    bool headless = false, check_content = false;
    std::string frames_text;
    app.add_option("--data", data_dir, "writable data folder");
    app.add_option("--content", content_dir, "built-in resources folder");
    app.add_flag("--headless", headless, "no window: fixed steps, no sound");
    app.add_option("--frames", frames_text, "run this many frames, then quit");
    app.add_option("--script", script_file, "scripted input");
    app.add_option("--log-level", log_level, "debug, info, warning or error");
    app.add_flag("--check-content", check_content, "load every table of --content, report the first problem");
    CLI11_PARSE(app, argc, argv);
    long frames = -1;
    if (std::string error; app.count("--frames") && !game::parse_frame_count(frames_text, frames, error)) {
        std::cerr << error << "\n";
        return 2;
    }

    engine::log::level lvl;
    if (!engine::log::parse_level(log_level, lvl)) {
        std::cerr << "unknown log level '" << log_level << "'\n";
        return 2;
    }
    engine::log::set_level(lvl);
    if (!data_dir.empty()) options.data_dir = data_dir;
    if (!content_dir.empty()) options.content_dir = content_dir;
    // A wrong --content is told as such, not as some asset missing deep inside start-up.
    if (std::error_code ec; !std::filesystem::is_directory(options.content_dir, ec)) {
        engine::log::error("content folder " + options.content_dir.string() + " does not exist");
        return 1;
    }

    if (check_content) {
        engine::asset_db assets;
        assets.set_builtin_root(options.content_dir);
        std::string problem;
        // The check prints its problem itself; the readers' own log lines would say it again.
        engine::log::set_stderr(false);
        if (!game::check_content(assets, problem)) {
            std::cerr << problem << "\n";
            return 1;
        }
        std::cout << options.content_dir.string() << ": every table loads\n";
        return 0;
    }

    engine::world world;
    if (!script_file.empty()) {
        std::string text, error;
        if (!read_file(script_file, text)) {
            std::cerr << script_file << ": cannot read the script\n";
            return 2;
        }
        if (!world.service<engine::input_script>().load(text, error)) {
            std::cerr << script_file << ": " << error << "\n";
            return 2;
        }
    }

    // The window comes first: start-up reads the screen's size.
    std::unique_ptr<engine::window> window;
    if (!headless && !open_window(world, window)) return 1;

    std::string error;
    if (!game::boot(world, options, error)) {
        engine::log::error(error);
        return 1;
    }

    constexpr float frame_time = 1.0f / 60.0f;
    auto& application = world.service<engine::application>();
    int exit_code = 0;
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        world.step(window ? window->poll() : frame_time);
        if (frame == 0) {
            game::sys* root = game::sys::instance();
            if (!root || !root->startup_done()) {
                engine::log::error(root ? root->startup_error() : "the first scene has no root object");
                exit_code = 1;
                break;
            }
            // The engine reports "not paused" once right after start-up.
            world.notify_application_pause(false);
        }
        if (window) window->present();
        if (application.quit_requested()) break;
    }
    world.notify_application_quit();
    if (!world.service<engine::kv_store>().save()) {
        engine::log::error("exit: the store could not be written; the last changes are lost");
        exit_code = 1;
    }
    return exit_code;
}
