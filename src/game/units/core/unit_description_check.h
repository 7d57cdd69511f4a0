#pragma once
// The content check of unit descriptions: every description read the way a unit reads it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class asset_db;
}

namespace game {

// The problems a unit would log reading this description (the malformed element that would stop
// it, and every unknown word), each as "<file>:<line>: <element>: <reason>"; empty when sound.
std::vector<std::string> check_unit_description(const std::string& name, std::string_view text);

// The problems of every description under "xml/unit" in the built-in resources folder, each
// named by its file there ("xml/unit/bat.xml:12: ...").
std::vector<std::string> check_unit_descriptions(engine::asset_db& assets);

}  // namespace game
