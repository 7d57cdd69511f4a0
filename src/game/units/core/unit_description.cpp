/*
 * Turns the elements of a unit description into records and hands them one by one to the caller's
 * handlers. read_description_parts walks the root in a fixed order and calls a reader for each
 * kind of element; the readers rest on the attribute helpers, which throw description_error
 * through fail(). Command words are looked up in action_words, and the operand list found there
 * decides which named attributes are read and how they are checked. An unknown word goes through
 * report() instead, so reading goes on. No state is kept between calls; only the source's problems
 * list is added to.
 */
#include "game/units/core/unit_description.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/assets/xml_text.h"
#include "engine/core/log.h"
#include "game/units/core/action_operands.h"
#include "game/units/core/action_words.h"

namespace game {

namespace {

// "<file>:<line>: <element>: <what>".
std::string located(const pugi::xml_node& element, const description_source& src, const std::string& what) {
    return src.name + ":" + std::to_string(engine::line_of(src.text, element)) + ": <" + element.name() +
           ">: " + what;
}

// Never returns, so the callers go on to use the parsed value without a branch of their own.
[[noreturn]] void fail(const pugi::xml_node& element, const description_source& src,
                       const std::string& what) {
    throw description_error(located(element, src, what));
}

// Takes the whole text or nothing: spaces at the ends are trimmed, but '1.5x' fails as characters
// remain, and 'inf' or 'nan' fails the finite test. On failure out keeps its value.
bool parse_float(std::string_view text, float& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float v = 0.0f;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// Stricter than parse_float: nothing is trimmed, so ' 5' and '+5' are refused, as are '5.0' and a
// number too large for 32 bits.
std::int32_t required_int(const pugi::xml_node& element, const char* attribute,
                          const description_source& src) {
    const std::string text = required_text(element, attribute, src);
    std::int32_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size())
        fail(element, src,
             std::string("attribute '") + attribute + "' is not a whole number: '" + text + "'");
    return v;
}

// An absent attribute leaves the default already in out; an empty one counts as present and fails.
void optional_int(const pugi::xml_node& element, const char* attribute, const description_source& src,
                  std::int32_t& out) {
    if (element.attribute(attribute)) out = required_int(element, attribute, src);
}

std::string shortest(double v) {
    char buffer[32];
    const auto [p, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, p) : std::to_string(v);
}

std::string attribute_of(const operand& o) {
    return o.is_value() ? "v" + std::to_string(o.value_index) : std::string(o.attribute);
}

// An operand's text read as its kind: number or whole, for the kinds that have them.
struct operand_value {
    float number = 0.0f;
    std::int32_t whole = 0;
};

// Why an operand's text does not fit it; empty when it does. Value operands parse the way the
// commands read them when they run; named ones the way every other attribute does.
std::string operand_problem(const operand& o, const std::string& text, operand_value& out) {
    // Stays 0 for a text operand, so the range test below then compares 0 with the operand's
    // limits.
    double v = 0.0;
    if (o.kind == operand_kind::number) {
        if (!(o.is_value() ? operands::parse(&text, out.number) : parse_float(text, out.number)))
            return "is not a number";
        v = out.number;
    } else if (o.kind == operand_kind::whole) {
        if (!operands::parse(&text, out.whole)) return "is not a whole number";
        v = out.whole;
    }
    if (v < o.min || v > o.max) return "is out of range " + shortest(o.min) + " to " + shortest(o.max);
    return {};
}

operand_value check_operand(const pugi::xml_node& e, const description_source& src, const operand& o,
                            const std::string& text) {
    operand_value v;
    if (const std::string why = operand_problem(o, text, v); !why.empty())
        fail(e, src, "attribute '" + attribute_of(o) + "' " + why + ": '" + text + "'");
    return v;
}

// Each operand adds to one list only, in the order the word declares its operands. Reordering them
// in the word therefore moves the entries within m_string, m_floats and m_ints.
void add_named(s_action& a, const operand& o, const std::string& text, operand_value v) {
    if (o.kind == operand_kind::text)
        a.m_string.push_back(text);
    else if (o.kind == operand_kind::number)
        a.m_floats.push_back(v.number);
    else
        a.m_ints.push_back(v.whole);
}

// A problem that does not stop the reading.
void report(const pugi::xml_node& element, const description_source& src, const std::string& what) {
    const std::string line = located(element, src, what);
    if (src.problems)
        src.problems->push_back(line);
    else
        engine::log::error(line);
}

// Resolves the command's word; an unknown one is reported and leaves the command doing nothing.
bool resolve_word(const pugi::xml_node& e, const description_source& src, s_action& a) {
    if (!a.m_word) a.m_word = action_words::find(a.m_type);
    if (!a.m_word) report(e, src, "unknown command word '" + a.m_type + "'");
    return a.m_word != nullptr;
}

// A value operand stays text; a present one must parse as its kind.
void check_value(const pugi::xml_node& e, const description_source& src, const s_action& a,
                 const operand& o) {
    if (const std::string* text = operands::value(a, static_cast<std::size_t>(o.value_index)))
        check_operand(e, src, o, *text);
}

// Resolves the command's word and reads its operands as the word declares them.
void read_word_operands(const pugi::xml_node& e, const description_source& src, s_action& a) {
    if (!resolve_word(e, src, a)) return;
    for (const operand& o : a.m_word->operands) {
        if (o.is_value()) {
            check_value(e, src, a, o);
            continue;
        }
        const auto attr = e.attribute(o.attribute);
        // A missing attribute with a fallback still adds an entry: a fallback of 1.5 goes in as
        // 1.5 for a number, as 1 for a whole one, and a text operand gets an empty string. An
        // optional one without a fallback adds nothing, so later entries of that list move up a
        // place.
        if (!attr) {
            if (o.has_default)
                add_named(a, o, {}, {o.fallback, static_cast<std::int32_t>(o.fallback)});
            else if (!o.optional)
                fail(e, src, std::string("missing attribute '") + o.attribute + "'");
            continue;
        }
        const std::string text = attr.value();
        add_named(a, o, text, check_operand(e, src, o, text));
    }
}

// The words of the one-line commands bound to an animator state; a "times" line starts with its
// point of normalised time and '|'.
void check_state_commands(const pugi::xml_node& e, const description_source& src, std::string_view line,
                          bool timed) {
    // For '0.5|word,a' the time 0.5 is only checked here, and 'word,a' goes on to be split as a
    // command. The caller keeps the full line, time included.
    if (timed) {
        const auto bar = line.find('|');
        float at = 0.0f;
        if (bar == std::string_view::npos || !parse_float(line.substr(0, bar), at))
            fail(e, src, "attribute 'value' is not 'time|command': '" + std::string(line) + "'");
        line.remove_prefix(bar + 1);
    }
    // Built only for checking and then dropped. A one-line command has no XML attributes of its
    // own, so just the value operands are looked at.
    s_action a = read_line_command(line);
    if (!resolve_word(e, src, a)) return;
    for (const operand& o : a.m_word->operands)
        if (o.is_value()) check_value(e, src, a, o);
}

}  // namespace

// Only absence is an error; an attribute that is present but empty comes back as an empty string.
std::string required_text(const pugi::xml_node& element, const char* attribute,
                          const description_source& src) {
    const auto attr = element.attribute(attribute);
    if (!attr) fail(element, src, std::string("missing attribute '") + attribute + "'");
    return attr.value();
}

float required_float(const pugi::xml_node& element, const char* attribute, const description_source& src) {
    const std::string text = required_text(element, attribute, src);
    float v = 0.0f;
    if (!parse_float(text, v))
        fail(element, src, std::string("attribute '") + attribute + "' is not a number: '" + text + "'");
    return v;
}

bool optional_float(const pugi::xml_node& element, const char* attribute, const description_source& src,
                    float& out) {
    if (!element.attribute(attribute)) return false;
    out = required_float(element, attribute, src);
    return true;
}

glm::vec3 required_position(const pugi::xml_node& element, const char* attribute,
                            const description_source& src) {
    const std::string text = required_text(element, attribute, src);
    glm::vec3 v{0.0f};
    std::string_view rest = text;
    // Each turn takes the piece up to the next comma. '1,2' fails on the second turn for want of a
    // comma, and '1,2,3,4' on the third for having one; '1, 2, 3' passes because parse_float
    // trims.
    for (int i = 0; i < 3; ++i) {
        const auto comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        if (!parse_float(piece, v[i]) || (i < 2 && comma == std::string_view::npos) ||
            (i == 2 && comma != std::string_view::npos))
            fail(element, src,
                 std::string("attribute '") + attribute + "' is not three numbers x,y,z: '" + text + "'");
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return v;
}

s_action_set read_action_set(const pugi::xml_node& element, bool shared, const description_source& src) {
    s_action_set set;
    set.m_name = required_text(element, "name", src);
    set.m_ex = shared;
    optional_float(element, "speed", src, set.m_speed);
    optional_int(element, "probability", src, set.m_num);
    optional_int(element, "step", src, set.m_step);
    // Sum of the waits met so far in this set, so the order of the elements counts. After a wait
    // of 2 and one of 1, a command with time 0.5 gets an m_time of 3.5.
    float offset = 0.0f;
    for (const pugi::xml_node& e : element.children("atcion")) {
        s_action a;
        a.m_type = required_text(e, "type", src);
        // Stops at the first missing number: v0, v1 and v3 give two values, and v3 is not seen.
        for (int i = 0;; ++i) {
            const auto attr = e.attribute(("v" + std::to_string(i)).c_str());
            if (!attr) break;
            a.m_values.emplace_back(attr.value());
        }
        // Must follow the loop above, as the value operands are checked against m_values.
        read_word_operands(e, src, a);
        // Added before the wait's own time is read, so a wait that has a time is itself shifted by
        // its v0.
        if (a.m_type == "action_wait") offset += required_float(e, "v0", src);
        float at = 0.0f;
        // A time wins over an event_id when both are given. A command with neither is checked but
        // not stored, though an action_wait of that kind has already moved the later ones.
        if (optional_float(e, "time", src, at)) {
            a.m_time = offset + at;
            set.m_actions.push_back(std::move(a));
        } else if (const auto id = e.attribute("event_id")) {
            a.m_event = id.value();
            set.m_actions_ex.push_back(std::move(a));
        }
    }
    return set;
}

skill_controller read_skill_controller(const pugi::xml_node& element, const description_source& src) {
    skill_controller c;
    c.m_skill_index = required_int(element, "id", src);
    if (const auto name = element.attribute("name")) c.m_name = name.value();
    optional_int(element, "type", src, c.m_type);
    c.m_min_hp = required_float(element, "min_hp", src);
    c.m_max_hp = required_float(element, "max_hp", src);
    c.m_min_dis = required_float(element, "min_dis", src);
    c.m_max_dis = required_float(element, "max_dis", src);
    c.m_cd = required_float(element, "cd", src);
    c.m_time = required_float(element, "time", src);
    c.m_action = required_text(element, "action", src);
    if (const auto next = element.attribute("next")) c.m_next = next.value();
    return c;
}

// Several groups of the same name are joined into one list in document order. The lists keep the
// raw text, so parsing it here serves only as a check.
s_animator_action read_animator_action(const pugi::xml_node& element, const description_source& src) {
    s_animator_action out;
    auto read_list = [&](const char* child, std::vector<std::string>& list, bool timed) {
        for (const pugi::xml_node& group : element.children(child))
            for (const pugi::xml_node& e : group.children("atcion")) {
                list.push_back(required_text(e, "value", src));
                check_state_commands(e, src, list.back(), timed);
            }
    };
    read_list("enters", out.m_enters, false);
    read_list("exits", out.m_exits, false);
    read_list("times", out.m_times, true);
    return out;
}

// Differs from optional_float in that an empty attribute counts as absent instead of failing.
std::optional<float> non_empty_float(const pugi::xml_node& element, const char* attribute,
                                     const description_source& src) {
    const auto attr = element.attribute(attribute);
    if (!attr || *attr.value() == '\0') return std::nullopt;
    return required_float(element, attribute, src);
}

void read_description_parts(const pugi::xml_node& root, bool shared, const description_source& src,
                            const description_parts& parts) {
    // The arguments are evaluated before the handler is tested, so an element is read and checked
    // even when nobody takes it; check_unit_description relies on this by passing no handlers.
    auto give = [](const auto& handler, auto&&... values) {
        if (handler) handler(std::forward<decltype(values)>(values)...);
    };
    if (!shared)
        for (const pugi::xml_node& e : root.children("default_part"))
            give(parts.default_part, required_text(e, "name", src));
    for (const pugi::xml_node& e : root.children("add_sockets")) {
        const std::string name = required_text(e, "name", src);
        give(parts.socket, name, required_position(e, "pos", src));
    }
    // An add_res without a res attribute is passed over without an error.
    for (const pugi::xml_node& e : root.children("add_res"))
        if (const auto res = e.attribute("res")) give(parts.res, std::string(res.value()));
    for (const pugi::xml_node& e : root.children("skill")) give(parts.skill, read_skill_controller(e, src));
    for (const pugi::xml_node& e : root.children("animator_actions")) {
        const std::string state = required_text(e, "name", src);
        give(parts.animator_action, state, read_animator_action(e, src));
    }
    for (const pugi::xml_node& e : root.children("actions"))
        give(parts.action_set, read_action_set(e, shared, src));
}

s_action read_line_command(std::string_view line) {
    s_action command;
    std::size_t start = 0;
    // Leaves only after the field past the last comma is stored: 'word,1,' gives the values '1'
    // and an empty one, and an empty line gives an empty word and no values.
    for (bool first = true;; first = false) {
        const std::size_t comma = line.find(',', start);
        std::string field(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (first)
            command.m_type = std::move(field);
        else
            command.m_values.push_back(std::move(field));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    command.m_string = command.m_values;
    command.m_word = action_words::find(command.m_type);
    return command;
}

}  // namespace game
