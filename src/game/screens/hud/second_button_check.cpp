// The content check of the HUD's interaction button: every icon name an interactable can ask for
// (its `m_pick`, in a prefab or set by a map) has its child under the button, or the button would
// show nothing for it.
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/assets/xml_text.h"
#include "engine/core/word_table.h"
#include "game/data/content_check.h"
#include "game/units/hero/unit_interact.h"

namespace game {

namespace {

constexpr std::string_view k_hud = "ui/main_gui";

// Icon names to the first place that uses each ("file:line: ").
using pick_uses = std::map<std::string, std::string>;

// Where interactables name their icon: the prefabs' components (absent: the default icon) and the
// maps' settings.
struct pick_source {
    const char* folder;
    const char* query;
    const char* attribute;
};
constexpr pick_source k_pick_sources[] = {
    {"prefab", "//component[@type='unit_interact']", "m_pick"},
    {"map", "//interact[@pick]", "pick"},
};

std::vector<std::string> collect_picks(engine::asset_db& assets, pick_uses& uses) {
    const std::string default_pick = unit_interact().m_pick;
    std::vector<std::string> problems;
    for (const pick_source& source : k_pick_sources) {
        auto found = check_builtin_files(
            assets, source.folder, [&](const std::string& file, const std::string& bytes) {
                if (!file.ends_with(".xml")) return std::vector<std::string>{};
                pugi::xml_document doc;
                std::string error;
                if (!engine::parse_xml(doc, bytes, file, error)) return std::vector<std::string>{error};
                for (const pugi::xpath_node hit : doc.select_nodes(source.query)) {
                    const pugi::xml_attribute a = hit.node().attribute(source.attribute);
                    uses.try_emplace(a ? a.value() : default_pick, engine::place_of(file, bytes, hit.node()));
                }
                return std::vector<std::string>{};
            });
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

// The object a prefab reference path names: the first step a top object, the rest its children.
pugi::xml_node object_at(const pugi::xml_node& prefab, std::string_view path) {
    pugi::xml_node at = prefab;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string step(path.substr(0, slash));
        at = at.find_child_by_attribute("object", "name", step.c_str());
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

std::vector<std::string> check_second_button(engine::asset_db& assets) {
    pick_uses uses;
    std::vector<std::string> problems = collect_picks(assets, uses);
    const std::string file = std::string(k_hud) + ".xml";
    const std::optional<std::string> bytes = assets.read_text(k_hud);
    if (!bytes) return {file + ": cannot be read"};
    pugi::xml_document doc;
    std::string error;
    if (!engine::parse_xml(doc, *bytes, file, error)) return {error};
    const pugi::xml_node hud = doc.select_node("//component[@type='main_gui']").node();
    if (!hud) return {file + ": no main_gui component"};
    const std::string path = hud.attribute("m_second_button").as_string();
    const pugi::xml_node button = object_at(doc.child("prefab"), path);
    if (!button) {
        problems.push_back(engine::place_of(file, *bytes, hud) + "m_second_button '" + path +
                           "' names no object of the file");
        return problems;
    }
    std::set<std::string> children;
    for (const pugi::xml_node child : button.children("object"))
        children.insert(child.attribute("name").as_string());
    for (const auto& [pick, place] : uses)
        if (!children.contains(pick))
            problems.push_back(place + "interaction icon '" + pick +
                               "' has no child under the second button (" + file + ":" +
                               std::to_string(engine::line_of(*bytes, button)) + ")");
    return problems;
}

}  // namespace

static const engine::register_words<content_checker> second_button_check{
    {"second button icons", {check_second_button}}};

}  // namespace game
