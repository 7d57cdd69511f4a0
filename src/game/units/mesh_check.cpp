// The content check of the models: every file under "mesh/" must read as a glTF binary model.
#include <filesystem>

#include "engine/assets/asset_db.h"
#include "engine/core/word_table.h"
#include "engine/render/model.h"
#include "game/data/content_check.h"

namespace game {

namespace {

// Gives one message per file that cannot be read or parsed and goes on to the next, so one run
// reports them all. The list is empty when no file fails, and also when there is no built-in
// source.
std::vector<std::string> check_meshes(engine::asset_db& assets) {
    std::vector<std::string> problems;
    engine::folder_source* builtin = assets.builtin();
    if (!builtin) return problems;
    for (const std::string& path : builtin->paths_under("mesh")) {
        // The generic form keeps forward slashes on every platform, so messages read the same
        // everywhere.
        const std::string file =
            std::filesystem::relative(builtin->file_of(path), builtin->root()).generic_string();
        const std::optional<std::string> bytes = builtin->read(path);
        if (!bytes) {
            problems.push_back(file + ": cannot be read");
            continue;
        }
        if (engine::model_load_result r = engine::parse_glb(*bytes, file); !r.ok())
            problems.push_back(r.error + " (damaged)");
    }
    return problems;
}

}  // namespace

static const engine::register_words<content_checker> mesh_check{{"meshes", {check_meshes}}};

}  // namespace game
