#pragma once
// A map's timed scripts and rounds as read from its file.
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct time_event_script;

// One entry of a map's <rounds>: a script started once the map's clock passes `m_time`, or
// drawn at random when `m_time` <= 0.
struct round_event {
    std::string m_event;
    float m_time = 0;
};

// Reads one <time_ecents name="..."> element of a map file (`text` is the file's whole text,
// for the line); null with "<file>:<line>: reason" in `error` on a bad one.
std::shared_ptr<const time_event_script> read_time_ecents(const pugi::xml_node& node, std::string_view file,
                                                          std::string_view text, std::string& error);
// Reads one <rounds> element; none with the reason in `error` on a bad one.
std::optional<std::vector<round_event>> read_rounds(const pugi::xml_node& node, std::string_view file,
                                                    std::string_view text, std::string& error);

}  // namespace game
