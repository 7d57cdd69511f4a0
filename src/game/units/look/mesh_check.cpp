// The content check of the models: every file under "mesh/" must read as a glTF binary model.
#include "engine/core/word_table.h"
#include "engine/render/model.h"
#include "game/data/content_check.h"

namespace game {

namespace {

std::vector<std::string> check_meshes(engine::asset_db& assets) {
    return check_builtin_files(assets, "mesh", [](const std::string& file, const std::string& bytes) {
        const engine::model_load_result r = engine::parse_glb(bytes, file);
        return r.ok() ? std::vector<std::string>{} : std::vector<std::string>{r.error + " (damaged)"};
    });
}

}  // namespace

static const engine::register_words<content_checker> mesh_check{{"meshes", {check_meshes}}};

}  // namespace game
