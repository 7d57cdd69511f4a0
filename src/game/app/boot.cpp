/*
 * Brings a world to its first scene in a fixed order, each step leaving in the world's services
 * what later ones use. A failed folder, store or scene stops the run and fills `error` through
 * failed_step(); a missing shipped folder or log file does not. Nothing is undone on failure, so
 * the services keep what earlier steps set.
 */
#include "game/app/boot.h"

#include <cstdlib>

#include "engine/assets/asset_db.h"
#include "engine/assets/scene.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/store/kv_store.h"

namespace game {

std::filesystem::path default_data_dir() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "delve";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/delve";
    return std::filesystem::current_path() / "delve-data";
}

void add_input_names(engine::input& in) {
    for (const char* name : {"attack", "dodge", "dffanse", "skill0", "skill1", "skill2", "skill3"})
        in.add_button(name);
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Cam Horizontal", "Cam Vertical"})
        in.add_axis(name);
}

namespace {

// Named like the root object's own start-up steps, so every start-up failure reads the same.
bool failed_step(std::string& error, const char* step, const std::string& cause) {
    error = std::string("start-up step ") + step + " failed: " + cause;
    return false;
}

}  // namespace

bool boot(engine::world& w, const boot_options& options, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(options.data_dir, ec);
    // The error code decides, not the return value, which is also false when the folder already
    // exists.
    if (ec)
        return failed_step(error, "create the data folder", options.data_dir.string() + ": " + ec.message());
    auto& app = w.service<engine::application>();
    app.set_data_path(options.data_dir.string());
    // With `ec` passed, a path that cannot be examined counts as no folder instead of throwing.
    if (!options.shipped_dir.empty() && std::filesystem::is_directory(options.shipped_dir, ec))
        app.set_streaming_assets_path(options.shipped_dir.string());
    if (!engine::log::open_file((options.data_dir / "delve.log").string()))
        engine::log::warning("cannot open the log file in " + options.data_dir.string());
    std::string cause;
    if (!w.service<engine::kv_store>().open(options.data_dir / "store.db", &cause))
        return failed_step(error, "open the store", cause);
    add_input_names(w.service<engine::input>());
    auto& assets = w.service<engine::asset_db>();
    assets.set_builtin_root(options.content_dir);

    // Checked only after the root is set, and ahead of loading, so that a wrong content folder is
    // named in the message.
    if (!assets.exists(options.first_scene))
        return failed_step(
            error, "load the first scene",
            "content folder " + options.content_dir.string() + " has no " + options.first_scene);
    auto scene = engine::load_scene(w, assets, options.first_scene);
    if (!scene.ok()) return failed_step(error, "load the first scene", scene.error);
    return true;
}

}  // namespace game
