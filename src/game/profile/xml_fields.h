#pragma once
// Checked reading of the stored profile's attributes. Every number, bool and date-time must hold
// over its whole text and fit its type; the first fault is kept with the element and attribute
// it was found in, and the reader checks `failed` before using anything it read.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/date_time.h"

namespace pugi {
class xml_node;
}

namespace game {

class xml_fields {
public:
    bool failed() const { return !m_error.empty(); }
    // "element 'x' attribute 'y': cause" of the first fault.
    const std::string& error() const { return m_error; }
    void fail(const pugi::xml_node& element, const char* attribute, const std::string& cause);

    // Each reads the attribute into `target` when present, leaving it as it was when absent;
    // a required one that is absent is a fault.
    void read(const pugi::xml_node& e, const char* name, std::int32_t& target, bool required = false);
    void read(const pugi::xml_node& e, const char* name, std::int64_t& target, bool required = false);
    void read(const pugi::xml_node& e, const char* name, bool& target, bool required = false);
    void read(const pugi::xml_node& e, const char* name, date_time& target, bool required = false);
    void read(const pugi::xml_node& e, const char* name, std::string& target, bool required = false);
    // A '|' list; empty pieces are skipped. A required one that is absent is a fault.
    std::vector<std::int32_t> read_ids(const pugi::xml_node& e, const char* name, bool required = false);
    std::vector<float> read_floats(const pugi::xml_node& e, const char* name, bool required = false);
    std::vector<std::string> read_texts(const pugi::xml_node& e, const char* name, bool required = false);
    std::vector<date_time> read_times(const pugi::xml_node& e, const char* name);
    // The element's own text as a 64-bit number.
    void read_text(const pugi::xml_node& e, std::int64_t& target);

    // Pieces of a '|' list, empty ones included.
    static std::vector<std::string> split(const std::string& text);
    static bool parse_int(const std::string& text, std::int64_t& out);
    static bool parse_bool(const std::string& text, bool& out);
    static bool parse_float(const std::string& text, float& out);

private:
    // The attribute's text; false when absent (a fault when required).
    bool text_of(const pugi::xml_node& e, const char* name, bool required, std::string& out);

    std::string m_error;
};

}  // namespace game
