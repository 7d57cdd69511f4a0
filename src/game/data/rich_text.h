#pragma once
// The rich-text markup of the text widgets, for texts built from table data.
#include <string>
#include <string_view>

namespace game {

// `value` in a colour tag: <color="#code">value</color>.
inline std::string rich_text_color(std::string_view value, std::string_view color_code) {
    return "<color=\"#" + std::string(color_code) + "\">" + std::string(value) + "</color>";
}

}  // namespace game
