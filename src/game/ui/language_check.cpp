// The content check of the language labels: every id a screen's or the first scene's label names
// is a text of the language tables.
#include <pugixml.hpp>

#include "engine/assets/asset_db.h"
#include "engine/assets/xml_text.h"
#include "engine/core/word_table.h"
#include "game/data/content_check.h"
#include "game/data/game_data.h"

namespace game {

namespace {

// Gives one line per problem; an empty list means that every label names a known text.
std::vector<std::string> check_language_labels(engine::asset_db& assets) {
    const auto& texts = game_data::instance().m_languages_s;
    std::vector<std::string> problems;
    for (const char* folder : {"ui", "scene"}) {
        auto found = check_builtin_files(assets, folder, [&texts](const std::string& file, const std::string& bytes) {
            std::vector<std::string> bad;
            if (!file.ends_with(".xml")) return bad;
            pugi::xml_document doc;
            std::string error;
            // A file that does not parse yields just its parse error, since there are no labels to
            // look at.
            if (!engine::parse_xml(doc, bytes, file, error)) return std::vector<std::string>{error};
            // Matches components at any depth, but only those of type ui_language that carry an
            // m_id attribute.
            for (const pugi::xpath_node hit : doc.select_nodes("//component[@type='ui_language'][@m_id]")) {
                const std::string id = hit.node().attribute("m_id").as_string();
                // An empty id counts as no id and is not reported.
                if (!id.empty() && !texts.contains(id))
                    bad.push_back(engine::place_of(file, bytes, hit.node()) + "language id '" + id + "' names no text");
            }
            return bad;
        });
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

}  // namespace

// Registers the check under its name when the program's statics are set up, so nothing here calls
// it directly.
static const engine::register_words<content_checker> language_check{{"language labels", {check_language_labels}}};

}  // namespace game
