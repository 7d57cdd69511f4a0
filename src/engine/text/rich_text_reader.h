#pragma once
// Reads the colour tags of a label: <color="#rrggbb">...</color>, the value quoted or not, 6
// or 8 hex digits (the last two are alpha). Tags nest; an unclosed tag colours to the end.
// Anything else that looks like a tag (a bad value, an unknown name, a </color> with no open
// tag) is text and drawn as written.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A piece of the text in one colour: the label's own or a tag's.
struct text_span {
    std::string text;  // UTF-8, tags removed
    bool tagged = false;
    glm::vec4 color{1.0f};  // the tag's colour, 0..1; meaningful only when tagged
    friend bool operator==(const text_span&, const text_span&) = default;
};

// The spans of `text` in order; neighbours of one colour are merged, empty spans left out.
std::vector<text_span> read_rich_text(std::string_view text);

}  // namespace engine
