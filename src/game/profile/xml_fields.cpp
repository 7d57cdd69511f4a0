/*
 * Turns the attributes and text of a pugixml element into typed values, keeping the first fault
 * met. The single-value readers take their text from text_of, convert it and write the target; the
 * list readers go through read_texts, which cuts the text at '|'. Each conversion that does not
 * succeed is passed to fail, which ignores later calls. Nothing throws or stops the reading, so a
 * caller can read a whole element, or many, and test failed once before using the values.
 */
#include "game/profile/xml_fields.h"

#include <charconv>
#include <limits>
#include <pugixml.hpp>

#include "engine/assets/content_text.h"

namespace game {

// The message starts with the element's name part, so failed() turns true even for an empty cause.
// A null attribute, as read_text passes, leaves the attribute part out.
void xml_fields::fail(const pugi::xml_node& element, const char* attribute, const std::string& cause) {
    if (failed()) return;
    m_error = "element '" + std::string(element.name()) + "'";
    if (attribute) m_error += " attribute '" + std::string(attribute) + "'";
    m_error += ": " + cause;
}

// There is one piece more than there are bars: "a||b" gives "a", "" and "b", "a|" gives "a" and
// "", and an empty text gives one empty piece.
std::vector<std::string> xml_fields::split(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
        pieces.push_back(text.substr(start, bar - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

bool xml_fields::parse_int(const std::string& text, std::int64_t& out) {
    std::string error;
    return engine::parse_number(text, out, error);
}

bool xml_fields::parse_bool(const std::string& text, bool& out) {
    std::string lower;
    // Only A to Z are lowered, by hand, so the locale plays no part. "TRUE" and "False" pass; "1"
    // or " true" do not, and then out is left as it was.
    for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower != "true" && lower != "false") return false;
    out = lower == "true";
    return true;
}

bool xml_fields::parse_float(const std::string& text, float& out) {
    std::string error;
    return engine::parse_number(text, out, error);
}

bool xml_fields::text_of(const pugi::xml_node& e, const char* name, bool required, std::string& out) {
    const pugi::xml_attribute a = e.attribute(name);
    if (!a) {
        if (required) fail(e, name, "missing");
        return false;
    }
    // An attribute that is present but empty counts as found, so it satisfies required and the
    // conversion decides about the empty text.
    out = a.value();
    return true;
}

void xml_fields::read(const pugi::xml_node& e, const char* name, std::int32_t& target, bool required) {
    std::int64_t wide = 0;
    if (std::string t; text_of(e, name, required, t)) {
        // The range is tested while the value is still 64 bits wide. 3000000000 parses, but a bare
        // cast would turn it into -1294967296; here it is a fault and target keeps its value.
        if (!parse_int(t, wide) || wide < std::numeric_limits<std::int32_t>::min() ||
            wide > std::numeric_limits<std::int32_t>::max())
            return fail(e, name, "'" + t + "' is not a 32-bit number");
        target = static_cast<std::int32_t>(wide);
    }
}

void xml_fields::read(const pugi::xml_node& e, const char* name, std::int64_t& target, bool required) {
    if (std::string t; text_of(e, name, required, t) && !parse_int(t, target))
        fail(e, name, "'" + t + "' is not a 64-bit number");
}

void xml_fields::read(const pugi::xml_node& e, const char* name, bool& target, bool required) {
    if (std::string t; text_of(e, name, required, t) && !parse_bool(t, target))
        fail(e, name, "'" + t + "' is not True or False");
}

void xml_fields::read(const pugi::xml_node& e, const char* name, date_time& target, bool required) {
    if (std::string t; text_of(e, name, required, t)) {
        if (const auto parsed = date_time::parse(t))
            target = *parsed;
        else
            fail(e, name, "'" + t + "' is not a date-time yyyy-MM-dd HH:mm:ss");
    }
}

void xml_fields::read(const pugi::xml_node& e, const char* name, std::string& target, bool required) {
    text_of(e, name, required, target);
}

std::vector<std::int32_t> xml_fields::read_ids(const pugi::xml_node& e, const char* name, bool required) {
    std::vector<std::int32_t> ids;
    for (const std::string& piece : read_texts(e, name, required)) {
        std::int64_t v = 0;
        if (!parse_int(piece, v) || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            fail(e, name, "'" + piece + "' is not a 32-bit number");
            // One bad piece drops the whole list: "1|x|3" gives an empty list, not {1}. An absent
            // optional attribute gives an empty list too, so only failed() tells the two apart.
            return {};
        }
        ids.push_back(static_cast<std::int32_t>(v));
    }
    return ids;
}

std::vector<float> xml_fields::read_floats(const pugi::xml_node& e, const char* name, bool required) {
    std::vector<float> values;
    for (const std::string& piece : read_texts(e, name, required)) {
        float v = 0;
        if (!parse_float(piece, v)) {
            fail(e, name, "'" + piece + "' is not a finite number");
            return {};
        }
        values.push_back(v);
    }
    return values;
}

std::vector<std::string> xml_fields::read_texts(const pugi::xml_node& e, const char* name, bool required) {
    std::vector<std::string> pieces;
    // Dropping empty pieces closes the gaps: "1||3" becomes two entries, so an index in the list
    // is not always the position in the text.
    if (std::string t; text_of(e, name, required, t))
        for (std::string& piece : split(t))
            if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

std::vector<date_time> xml_fields::read_times(const pugi::xml_node& e, const char* name) {
    std::vector<date_time> times;
    // Read as optional, so an absent attribute gives no times and no fault.
    for (const std::string& piece : read_texts(e, name)) {
        const auto parsed = date_time::parse(piece);
        if (!parsed) {
            fail(e, name, "'" + piece + "' is not a date-time yyyy-MM-dd HH:mm:ss");
            return {};
        }
        times.push_back(*parsed);
    }
    return times;
}

void xml_fields::read_text(const pugi::xml_node& e, std::int64_t& target) {
    const std::string t = e.text().get();
    if (!parse_int(t, target)) fail(e, nullptr, "text '" + t + "' is not a 64-bit number");
}

}  // namespace game
