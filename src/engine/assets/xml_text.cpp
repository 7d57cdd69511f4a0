/*
 * Turns the byte offsets pugixml reports into line numbers, so that content errors can point at a
 * place in the text.
 */
#include "engine/assets/xml_text.h"

#include <algorithm>
#include <cstddef>

#include "engine/assets/content_text.h"

namespace engine {

int line_of(std::string_view text, const pugi::xml_node& node) {
    // pugixml gives a negative offset for a node without a known position; clamping to 0 keeps the
    // cast from turning it into a huge index.
    return line_at(text, static_cast<std::size_t>(std::max<std::ptrdiff_t>(node.offset_debug(), 0)));
}

std::string place_of(std::string_view source, std::string_view text, const pugi::xml_node& node) {
    return std::string(source) + ":" + std::to_string(line_of(text, node)) + ": ";
}

bool parse_xml(pugi::xml_document& doc, std::string_view text, std::string_view source, std::string& error) {
    const auto parsed = doc.load_buffer(text.data(), text.size());
    if (parsed) return true;
    error = std::string(source) + ":" +
            std::to_string(line_at(text, static_cast<std::size_t>(parsed.offset))) +
            ": not valid XML: " + parsed.description();
    return false;
}

}  // namespace engine
