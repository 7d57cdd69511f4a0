#include "game/world/time_events.h"

#include <cctype>
#include <cstring>

#include "engine/assets/xml_text.h"
#include "game/core/sys.h"
#include "game/units/core/action_operands.h"

namespace game {

namespace {

// "true" or "false" in any letter case.
bool read_bool(std::string_view text, bool& out) {
    const auto is = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    if (is("true")) return out = true, true;
    if (is("false")) return out = false, true;
    return false;
}

// Why the attribute's text does not read as its operand; empty when it does.
std::string read_operand(const time_operand& o, const std::string& text, time_operand_value& out) {
    out.present = true;
    out.text = text;
    switch (o.kind) {
        case time_operand_kind::text: return {};
        case time_operand_kind::number:
            return operands::parse(&text, out.number) ? std::string() : "is not a number";
        case time_operand_kind::whole:
            if (!operands::parse(&text, out.whole)) return "is not a whole number";
            if (out.whole < o.min || out.whole > o.max)
                return "is out of range " + std::to_string(o.min) + " to " + std::to_string(o.max);
            return {};
        case time_operand_kind::vector: {
            glm::vec3 v{0.0f};
            if (!sys::read_vector(text, v)) return "is not a vector 'x,y,z'";
            out.points = {v};
            return {};
        }
        case time_operand_kind::points: {
            std::string_view rest(text);
            while (!rest.empty()) {
                const auto bar = rest.find('|');
                glm::vec3 v{0.0f};
                if (!sys::read_vector(rest.substr(0, bar), v)) return "is not a '|' list of vectors 'x,y,z'";
                out.points.push_back(v);
                if (bar == std::string_view::npos) break;
                rest.remove_prefix(bar + 1);
            }
            return {};
        }
    }
    return {};
}

// Reads one command element; empty `error` when it reads.
time_command read_command(const pugi::xml_node& e, std::string_view file, std::string_view text,
                          std::string& error) {
    time_command c;
    c.m_place = std::string(file) + ":" + std::to_string(engine::line_of(text, e));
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
    c.m_values.resize(c.m_word->operands.size());
    for (std::size_t i = 0; i < c.m_word->operands.size(); ++i) {
        const time_operand& o = c.m_word->operands[i];
        const auto attr = e.attribute(o.attribute);
        if (!attr) {
            if (!o.optional) return fail(std::string("missing attribute '") + o.attribute + "'");
            continue;
        }
        const std::string value = attr.value();
        if (const std::string why = read_operand(o, value, c.m_values[i]); !why.empty())
            return fail(std::string("attribute '") + o.attribute + "' " + why + ": '" + value + "'");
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
    if (script->m_name.find('|') != std::string::npos) {
        error = place + "attribute 'name' holds '|': '" + script->m_name + "'";
        return nullptr;
    }
    if (const auto repeat = node.attribute("repeat"); repeat && !read_bool(repeat.value(), script->m_repeat)) {
        error = place + "attribute 'repeat' is not true or false: '" + repeat.value() + "'";
        return nullptr;
    }
    script->m_once = static_cast<bool>(node.attribute("once"));
    for (const pugi::xml_node e : node.children()) {
        if (e.type() != pugi::node_element) continue;
        time_command c = read_command(e, file, text, error);
        if (!error.empty()) return nullptr;
        script->m_events.push_back(std::move(c));
    }
    return script;
}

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
        const std::string time_text = time.value();
        if (!time || !operands::parse(&time_text, r.m_time)) {
            error = place + (time ? "attribute 'time' is not a number: '" + time_text + "'"
                                  : std::string("missing attribute 'time'"));
            return std::nullopt;
        }
        rounds.push_back(std::move(r));
    }
    return rounds;
}

}  // namespace game
