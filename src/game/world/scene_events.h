#pragma once
// A map's interaction events as read from its file: an id and the words it runs.
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace game {

struct scene_event;

// Reads one <events id="..."> element of a map file (`text` is the file's whole text, for the
// line); null with "<file>:<line>: reason" in `error` on a bad one.
std::shared_ptr<const scene_event> read_scene_event(const pugi::xml_node& node, std::string_view file,
                                                    std::string_view text, std::string& error);

}  // namespace game
