#pragma once
// Unit descriptions and templates read through the content lookup (content packs, then the
// built-in resources).
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/prefab.h"

namespace game {

// The text of the asset at a path, or nothing.
std::optional<std::string> read_text_asset(std::string_view path);
// Builds the template at a path at the top level; the error names a missing asset.
engine::prefab_result instantiate_asset(std::string_view path);

}  // namespace game
