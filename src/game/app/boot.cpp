#include "game/app/boot.h"

#include <cstdlib>

#include "engine/assets/asset_db.h"
#include "engine/assets/prefab.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"

namespace game {

std::filesystem::path default_data_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "delve";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/delve";
    return std::filesystem::current_path() / "delve-data";
}

bool boot(engine::world& w, const boot_options& options, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(options.data_dir, ec);
    if (ec) {
        error = options.data_dir.string() + ": cannot create the data folder: " + ec.message();
        return false;
    }
    auto& app = w.service<engine::application>();
    app.set_data_path(options.data_dir.string());
    if (!options.shipped_dir.empty() && std::filesystem::is_directory(options.shipped_dir, ec))
        app.set_streaming_assets_path(options.shipped_dir.string());
    if (!engine::log::open_file((options.data_dir / "delve.log").string()))
        engine::log::warning("cannot open the log file in " + options.data_dir.string());
    if (!w.service<engine::kv_store>().open(options.data_dir / "store.db", &error)) return false;
    w.service<engine::asset_db>().set_builtin_root(options.content_dir);

    auto scene = engine::load_scene(w, w.service<engine::asset_db>(), options.first_scene);
    if (!scene.ok()) {
        error = scene.error;
        return false;
    }
    return true;
}

}  // namespace game
