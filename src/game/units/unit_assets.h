#pragma once
// Text assets of units (descriptions) read through the content lookup.
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The text of the asset at a path, or nothing.
std::optional<std::string> read_text_asset(std::string_view path);

}  // namespace game
