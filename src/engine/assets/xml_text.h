#pragma once
// Places in XML content, for errors that name the file and the line an editor shows.
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace engine {

// The 1-based line `node` starts on in `text`, the document it was parsed from.
int line_of(std::string_view text, const pugi::xml_node& node);
// "<source>:<line>: " of `node`.
std::string place_of(std::string_view source, std::string_view text, const pugi::xml_node& node);
// Parses `text` into `doc`; false with "<source>:<line>: not valid XML: <why>" in `error`.
bool parse_xml(pugi::xml_document& doc, std::string_view text, std::string_view source, std::string& error);

}  // namespace engine
