/*
 * Turns a map file's script and round elements into checked structures before anything runs. Each
 * command is matched to its registered word, whose operand list decides which attributes are read
 * and in which slot they land. Reading stops at the first fault, and the caller gets no partial
 * script or list, just the reason with its place in the file.
 */
#include "game/world/time_events.h"

#include <cstring>

#include "engine/assets/xml_text.h"
#include "game/core/sys.h"

namespace game {

namespace {

// "1,2,3|4,5,6" gives two points. Empty text gives none and still succeeds, and a bar at the very
// end adds no point. On failure the points read so far stay in out.
bool read_vectors(std::string_view text, std::vector<glm::vec3>& out) {
    while (!text.empty()) {
        const auto bar = text.find('|');
        glm::vec3 v{0.0f};
        if (!sys::read_vector(text.substr(0, bar), v)) return false;
        out.push_back(v);
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    return true;
}

// Why the attribute's text does not read as its operand; empty when it does.
std::string read_operand(const time_operand& o, const std::string& text, time_operand_value& out) {
    out.present = true;
    out.text = text;
    switch (o.shape) {
        case time_operand_shape::single: {
            engine::operand_value v;
            std::string why;
            if (!engine::read_operand(o.value, text, v, why)) return why;
            // Both forms are kept so a handler can take either; the whole one drops the fraction,
            // so 2.7 gives 2.
            out.number = static_cast<float>(v.number);
            out.whole = static_cast<std::int32_t>(v.number);
            return {};
        }
        case time_operand_shape::vector: {
            glm::vec3 v{0.0f};
            if (!sys::read_vector(text, v)) return "expected a vector 'x,y,z'";
            // One vector is stored as a one-point list, which is where time_command::vector looks
            // for it.
            out.points = {v};
            return {};
        }
        case time_operand_shape::points:
            return read_vectors(text, out.points) ? std::string() : "expected a '|' list of vectors 'x,y,z'";
    }
    return {};
}

// Reads one command element; empty `error` when it reads.
time_command read_command(const pugi::xml_node& e, std::string_view file, std::string_view text,
                          std::string& error) {
    time_command c;
    c.m_place = std::string(file) + ":" + std::to_string(engine::line_of(text, e));
    // Returns the half-read command along with the error, so the caller must go by the error text,
    // not by the command. It uses m_place, which therefore has to be set first.
    const auto fail = [&](const std::string& why) {
        error = c.m_place + ": <" + e.name() + ">: " + why;
        return c;
    };
    if (std::strcmp(e.name(), "event") != 0) return fail("not a command element");
    const auto type = e.attribute("type");
    if (!type) return fail("missing attribute 'type'");
    c.m_type = type.value();
    c.m_word = time_words::find(c.m_type);
    if (!c.m_word) return fail("unknown command type '" + c.m_type + "'");
    // One slot per operand, present or not, keeps slot i matched to operand i, the index handlers
    // use.
    c.m_values.resize(c.m_word->operands.size());
    for (std::size_t i = 0; i < c.m_word->operands.size(); ++i) {
        const time_operand& o = c.m_word->operands[i];
        const char* name = o.value.attribute;
        const auto attr = e.attribute(name);
        if (!attr) {
            if (!o.value.optional) return fail(std::string("missing attribute '") + name + "'");
            // The slot stays marked as not present, which tells a left-out number from a written
            // 0. A left-out vector has no point, so a handler must ask has() before vector(),
            // whose at(0) would throw.
            continue;
        }
        const std::string value = attr.value();
        if (const std::string why = read_operand(o, value, c.m_values[i]); !why.empty())
            return fail(std::string("attribute '") + name + "' " + why + ": '" + value + "'");
    }
    return c;
}

}  // namespace

std::shared_ptr<const time_event_script> read_time_ecents(const pugi::xml_node& node, std::string_view file,
                                                          std::string_view text, std::string& error) {
    const std::string place = engine::place_of(file, text, node) + "<" + node.name() + ">: ";
    auto script = std::make_shared<time_event_script>();
    script->m_name = node.attribute("name").value();
    if (script->m_name.empty()) {
        error = place + "missing attribute 'name'";
        return nullptr;
    }
    // The names of stopped events are kept in an ordered_names set, which refuses '|', so the stop
    // of such a script could not be remembered.
    if (script->m_name.find('|') != std::string::npos) {
        error = place + "attribute 'name' holds '|': '" + script->m_name + "'";
        return nullptr;
    }
    if (const auto repeat = node.attribute("repeat")) {
        engine::operand_value v;
        std::string why;
        if (!engine::read_operand(engine::operands::boolean("repeat"), repeat.value(), v, why)) {
            error = place + "attribute 'repeat' " + why + ": '" + repeat.value() + "'";
            return nullptr;
        }
        script->m_repeat = v.number != 0.0;
    }
    // The attribute's presence decides, whatever its value, unlike repeat, which is read as a
    // boolean.
    script->m_once = static_cast<bool>(node.attribute("once"));
    for (const pugi::xml_node e : node.children()) {
        if (e.type() != pugi::node_element) continue;
        time_command c = read_command(e, file, text, error);
        // The error text is the only sign of failure here, so it must be empty when this function
        // is called; a leftover message would reject a good first command.
        if (!error.empty()) return nullptr;
        script->m_events.push_back(std::move(c));
    }
    return script;
}

// An element without rounds gives an empty list, which is a success and differs from nullopt.
std::optional<std::vector<round_event>> read_rounds(const pugi::xml_node& node, std::string_view file,
                                                    std::string_view text, std::string& error) {
    std::vector<round_event> rounds;
    for (const pugi::xml_node e : node.children()) {
        if (e.type() != pugi::node_element) continue;
        const std::string place = engine::place_of(file, text, e) + "<" + e.name() + ">: ";
        if (std::strcmp(e.name(), "round") != 0) {
            error = place + "not a round element";
            return std::nullopt;
        }
        round_event r;
        r.m_event = e.attribute("name").value();
        if (r.m_event.empty()) {
            error = place + "missing attribute 'name'";
            return std::nullopt;
        }
        const auto time = e.attribute("time");
        engine::operand_value v;
        std::string why = "missing attribute 'time'";
        // A missing attribute skips the read and leaves the preset reason in place; the message
        // below then uses it as it stands.
        if (!time || !engine::read_operand(engine::operands::number("time"), time.value(), v, why)) {
            error = place + (time ? "attribute 'time' " + why + ": '" + time.value() + "'" : why);
            return std::nullopt;
        }
        r.m_time = static_cast<float>(v.number);
        rounds.push_back(std::move(r));
    }
    return rounds;
}

}  // namespace game
