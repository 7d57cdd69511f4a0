#pragma once
// A map's timed scripts and rounds as read from its file, and the words their commands use. The
// command words are registered with their handlers beside the script runner
// (scene_manager_rounds.cpp); a map file is checked against them when it is read, so a misspelt
// command or a bad attribute names its file and line, and running a command is a lookup.
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/word_operands.h"
#include "engine/core/word_table.h"

namespace game {

class scene_manager;
struct time_command;

// A command attribute: one of the engine's operand kinds (name, optional, range), or the text of
// a vector "x,y,z" (parentheses allowed) or of a '|' list of vectors.
enum class time_operand_shape { single, vector, points };

struct time_operand {
    engine::operand value;
    time_operand_shape shape = time_operand_shape::single;
};

// Runs a command: the seconds to wait before the next one, or none when it failed (the handler
// has logged why).
using time_handler = std::optional<float> (*)(scene_manager& map, const time_command& command);

struct time_word {
    std::vector<time_operand> operands;
    time_handler run = nullptr;
};

using time_words = engine::word_table<time_word>;
using register_time_words = engine::register_words<time_word>;

// One value per operand of the command's word, in the word's order.
struct time_operand_value {
    bool present = false;
    std::string text;
    float number = 0.0f;
    std::int32_t whole = 0;
    std::vector<glm::vec3> points;  // one for a vector
};

// One command element of a script, resolved to its word.
struct time_command {
    const time_word* m_word = nullptr;
    std::string m_type;
    std::string m_place;  // "<file>:<line>", for what goes wrong when it runs
    std::vector<time_operand_value> m_values;

    bool has(std::size_t i) const { return i < m_values.size() && m_values[i].present; }
    const std::string& text(std::size_t i) const { return m_values.at(i).text; }
    float number(std::size_t i) const { return m_values.at(i).number; }
    std::int32_t whole(std::size_t i) const { return m_values.at(i).whole; }
    glm::vec3 vector(std::size_t i) const { return m_values.at(i).points.at(0); }
    const std::vector<glm::vec3>& points(std::size_t i) const { return m_values.at(i).points; }
};

// A named script of a map file, the template of its running copies.
struct time_event_script {
    std::string m_name;
    bool m_repeat = false;  // starts again from the first command after the last
    bool m_once = false;    // once stopped (the stop is saved with the map), it is not loaded again
    std::vector<time_command> m_events;
};

// A running copy of a script; copies share the template's commands.
struct time_event {
    std::string m_name;
    float m_time = 0.0f;  // seconds left before the next command; at most 0: it is due
    std::size_t m_pos = 0;  // the next command
    bool m_repeat = false;
    std::shared_ptr<const time_event_script> m_events;
    bool m_warned = false;  // its having no wait to stop a frame was logged
    // The frame step that started it, and whether its starter was itself started in that step:
    // such a copy waits for the next step, so scripts starting each other never hold a frame.
    std::uint64_t m_started_step = 0;
    bool m_held = false;
};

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
