// The content check of the screens' sprites: every sprite a screen or the first scene names is a
// PNG of the content.
#include <pugixml.hpp>

#include "engine/assets/asset_db.h"
#include "engine/assets/xml_text.h"
#include "engine/core/word_table.h"
#include "game/data/content_check.h"

namespace game {

namespace {

// Gathers the problems of both folders instead of stopping at the first, so one run reports every
// bad sprite name.
std::vector<std::string> check_sprites(engine::asset_db& assets) {
    std::vector<std::string> problems;
    for (const char* folder : {"ui", "scene"}) {
        auto found =
            check_builtin_files(assets, folder, [&assets](const std::string& file, const std::string& bytes) {
                std::vector<std::string> bad;
                if (!file.ends_with(".xml")) return bad;
                pugi::xml_document doc;
                std::string error;
                // A file that does not parse yields its parse error alone; the remaining files are
                // still checked.
                if (!engine::parse_xml(doc, bytes, file, error)) return std::vector<std::string>{error};
                // The query finds components at any depth, but only those that carry the
                // attribute.
                for (const pugi::xpath_node hit : doc.select_nodes("//component[@m_sprite]")) {
                    const std::string sprite = hit.node().attribute("m_sprite").as_string();
                    // An empty name means no sprite is set and is accepted; any other must exist
                    // among the assets.
                    if (!sprite.empty() && !assets.exists(sprite))
                        bad.push_back(engine::place_of(file, bytes, hit.node()) + "sprite '" + sprite +
                                      "' names no PNG");
                }
                return bad;
            });
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

}  // namespace

// Registers the check under the word "sprites", which makes it reachable from the content
// checker's table without a header.
static const engine::register_words<content_checker> sprite_check{{"sprites", {check_sprites}}};

}  // namespace game
