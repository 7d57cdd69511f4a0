#pragma once
// A map's interaction events as read from its file: an id and the values it runs, each value a
// word and its arguments ("need_item|3001400|2"). Every word is registered once, with the kinds
// of its arguments and its handler, by the file that runs it:
//   static const register_scene_words words{{"tip", {{operand_kind::whole}, handler}}};
// Values are resolved to their word when read, so an unknown word or a bad argument is reported
// with file and line, and running a value is a lookup.
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/word_table.h"
#include "game/units/core/action_words.h"

namespace engine {
class object;
}

namespace game {

class scene_manager;
struct scene_word;

// One value: its word's entry and the arguments after the word, each checked against its kind.
struct scene_value {
    std::string m_text;  // the value as written
    std::string m_word;
    std::vector<std::string> m_args;
    std::vector<double> m_numbers;  // each argument read as its kind (0 for text)
    const scene_word* m_entry = nullptr;

    const std::string& text(std::size_t i) const { return m_args[i]; }
    // Only for arguments the word's kinds declare whole or number (checked when read).
    int whole(std::size_t i) const;
    float number(std::size_t i) const;
    bool has(std::size_t i) const { return i < m_args.size(); }
};

// Where a value runs: the calling position, object and map.
struct scene_call {
    scene_manager& map;
    glm::vec3 pos;
    engine::object* obj;
};

struct scene_word {
    // The arguments every use needs, then those it may add, then a group that may repeat
    // (zero or more whole groups).
    std::vector<operand_kind> required;
    std::vector<operand_kind> optional;
    std::vector<operand_kind> repeated;
    // Runs the value; false when it failed (logged), which ends the walk it is part of.
    bool (*run)(const scene_call& call, const scene_value& value) = nullptr;  // null: no effect
    // Running it ends the walk of events that ran it.
    bool interrupts = false;
};

using scene_words = engine::word_table<scene_word>;
using register_scene_words = engine::register_words<scene_word>;

// Resolves one value; none with the reason in `error` (no place) on an unknown word or an
// argument that is missing, extra or not of its kind.
std::optional<scene_value> read_scene_value(std::string_view text, std::string& error);

struct scene_event {
    std::string m_id;
    std::vector<scene_value> m_events;  // in file order
};

// Reads one <events id="..."> element of a map file (`text` is the file's whole text, for the
// line); null with "<file>:<line>: reason" in `error` on a bad one.
std::shared_ptr<const scene_event> read_scene_event(const pugi::xml_node& node, std::string_view file,
                                                    std::string_view text, std::string& error);

}  // namespace game
