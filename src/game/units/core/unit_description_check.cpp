/*
 * Reads a description with no handlers attached and gathers what goes wrong as lines of text.
 * check_unit_description does one text, check_unit_descriptions runs it over the xml/unit files,
 * and the static entry at the end registers that as a content check.
 */
#include "game/units/core/unit_description_check.h"

#include <pugixml.hpp>

#include "engine/assets/asset_db.h"
#include "engine/assets/xml_text.h"
#include "engine/core/word_table.h"
#include "game/data/content_check.h"
#include "game/units/core/part_rules.h"
#include "game/units/core/unit_description.h"

namespace game {

std::vector<std::string> check_unit_description(const std::string& name, std::string_view text) {
    std::vector<std::string> problems;
    pugi::xml_document doc;
    // pugixml parses a copy here, so text stays as it was and can still be used to find line
    // numbers.
    const auto parsed = doc.load_buffer(text.data(), text.size());
    const pugi::xml_node root = doc.child("unit");
    if (!parsed || !root) {
        problems.push_back(name + ": " + (parsed ? std::string("no <unit> root") : parsed.description()));
        return problems;
    }
    const description_source src{name, text, &problems};
    try {
        non_empty_float(root, "name_height", src);
        non_empty_float(root, "radius", src);
        read_description_parts(root, false, src, {});
        check_parts(root, [&](const pugi::xml_node& e, const std::string& why) {
            problems.push_back(engine::place_of(name, text, e) + why);
        });
    } catch (const description_error& e) {
        // The first malformed element ends the check, so the list holds what was reported before
        // it plus this one line.
        problems.emplace_back(e.what());
    }
    return problems;
}

std::vector<std::string> check_unit_descriptions(engine::asset_db& assets) {
    return check_builtin_files(assets, "xml/unit", check_unit_description);
}

static const engine::register_words<content_checker> unit_description_check{
    {"unit descriptions", {check_unit_descriptions}}};

}  // namespace game
