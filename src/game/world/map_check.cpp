// The content check of the maps: every map file under map/ is read with all the files it names,
// as a build reads it.
#include <filesystem>

#include "engine/assets/asset_db.h"
#include "engine/assets/xml_text.h"
#include "engine/core/word_table.h"
#include "game/data/content_check.h"
#include "game/world/map_file.h"

namespace game {

namespace {

std::vector<std::string> check_maps(engine::asset_db& assets) {
    return check_builtin_files(assets, "map", [&](const std::string& file, const std::string& bytes) {
        std::vector<std::string> problems;
        const std::filesystem::path path(file);
        // Sub-scene and unit files are read through the maps naming them; grid files are binary.
        if (path.extension() != ".xml") return problems;
        pugi::xml_document doc;
        std::string error;
        if (!engine::parse_xml(doc, bytes, file, error))
            problems.push_back(error);
        else if (doc.child("map") && 
                 !read_map_file(assets, (path.parent_path() / path.stem()).generic_string().substr(4), error))
            problems.push_back(error);
        return problems;
    });
}

}  // namespace

static const engine::register_words<content_checker> map_check{{"maps", {check_maps}}};

}  // namespace game
