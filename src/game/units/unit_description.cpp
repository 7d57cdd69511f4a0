/*
 * Turns pugixml elements of a unit description into the records a unit plays from: action sets,
 * skill controllers and animator action lists. The work is layered: required_text fetches an
 * attribute, the number readers parse its text, and the element readers assemble a record from
 * both. A required attribute that is missing, or a number that does not parse, ends in fail, which
 * throws, so a record is returned complete or not at all. Nothing is kept between calls; the
 * description_source handed down serves only to word the error.
 */
#include "game/units/unit_description.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace game {

namespace {

int line_of(const pugi::xml_node& element, const description_source& src) {
    const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(element.offset_debug(), 0));
    const auto end = src.text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, src.text.size()));
    return 1 + static_cast<int>(std::count(src.text.begin(), end, '\n'));
}

[[noreturn]] void fail(const pugi::xml_node& element, const description_source& src,
                       const std::string& what) {
    throw description_error(src.name + ":" + std::to_string(line_of(element, src)) + ": <" + element.name() +
                            ">: " + what);
}

// Accepts one finite number filling the whole text and leaves out untouched otherwise. Only spaces
// are trimmed: " 1.5 " gives 1.5, while "1.5s" fails because parsing stops before the end.
bool parse_float(std::string_view text, float& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars takes a minus sign but refuses a leading plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float v = 0.0f;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars reads "inf" and "nan" without an error, hence the isfinite test.
    if (text.empty() || ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

std::int32_t required_int(const pugi::xml_node& element, const char* attribute,
                          const description_source& src) {
    const std::string text = required_text(element, attribute, src);
    std::int32_t v = 0;
    // Unlike parse_float, nothing is trimmed here: " 3", "+3" and "3.0" are refused, as is a value
    // outside 32 bits.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size())
        fail(element, src,
             std::string("attribute '") + attribute + "' is not a whole number: '" + text + "'");
    return v;
}

void optional_int(const pugi::xml_node& element, const char* attribute, const description_source& src,
                  std::int32_t& out) {
    // An absent attribute keeps the caller's default; a malformed one still throws.
    if (element.attribute(attribute)) out = required_int(element, attribute, src);
}

// The word's own attributes: names, numbers and integers, as the word reads them.
void read_word_operands(const pugi::xml_node& e, const description_source& src, s_action& a) {
    // Operands are appended in the order of the calls below and carry no names, so their position
    // is the contract: entity_bone gives m_string {name, bone}, m_floats {remove_time} and m_ints
    // {follow}. Swapping two name calls would swap their meaning. A word without a branch adds
    // nothing here and has just its m_values.
    const std::string& w = a.m_type;
    auto name = [&](const char* attribute) { a.m_string.push_back(required_text(e, attribute, src)); };
    auto number = [&](const char* attribute) { a.m_floats.push_back(required_float(e, attribute, src)); };
    if (w == "anim" || w == "show_effect_object" || w == "show_effect_object_trail" ||
        w == "hide_effect_object" || w == "hide_effect_object_trail" || w == "action" ||
        w == "target_action") {
        name("name");
    } else if (w == "mm_talk") {
        // The talk lines are language ids; the talk itself has no effect when played.
        for (const char* v : {"v0", "v1"})
            if (auto attr = e.attribute(v)) a.m_string.emplace_back(attr.value());
    } else if (w == "mm_face") {
        name("v0");
    } else if (w == "game_speed") {
        number("speed");
    } else if (w == "shake_cam" || w == "shake_ui") {
        number("shake");
    } else if (w == "skill_cannon" || w == "skill_bow") {
        name("name");
        number("speed");
    } else if (w == "entity" || w == "target_entity" || w == "copy_effect_object") {
        name("name");
        number("remove_time");
    } else if (w == "entity_bone" || w == "target_entity_bone" || w == "target_copy_effect_object") {
        name("name");
        name("bone");
        number("remove_time");
        std::int32_t follow = 1;
        optional_int(e, "follow", src, follow);
        a.m_ints.push_back(follow);
    } else if (w == "entity_link") {
        name("name");
        name("bone");
        number("remove_time");
    } else if (w == "entity_cast") {
        for (const char* n : {"name", "bone", "effect", "skill", "action"}) name(n);
        number("speed");
    } else if (w == "sound") {
        name("sound");
        float loop = 0.0f;
        // Stored only when present, so empty m_floats means that no loop was given.
        if (optional_float(e, "loop", src, loop)) a.m_floats.push_back(loop);
    } else if (w == "skill_export") {
        number("export");
    } else if (w == "message") {
        name("value");
    }
}

}  // namespace

std::string required_text(const pugi::xml_node& element, const char* attribute,
                          const description_source& src) {
    const auto attr = element.attribute(attribute);
    // Only absence fails; an attribute written as "" returns an empty string.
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
    for (int i = 0; i < 3; ++i) {
        // For "1,2,3" the pieces are "1", "2" and "3", and the last search finds no comma. "1,2"
        // fails at the second piece for want of a comma, "1,2,3,4" at the third for having one.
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
    float offset = 0.0f;
    for (const pugi::xml_node& e : element.children("atcion")) {
        s_action a;
        a.m_type = required_text(e, "type", src);
        // Collects v0, v1 and so on up to the first gap: with v0, v1 and v3 present, only two
        // values are kept.
        for (int i = 0;; ++i) {
            const auto attr = e.attribute(("v" + std::to_string(i)).c_str());
            if (!attr) break;
            a.m_values.emplace_back(attr.value());
        }
        read_word_operands(e, src, a);
        // A wait delays itself and the timed commands after it. With a wait of 2 between two
        // commands of time 0.5, the first gets m_time 0.5 and the second 2.5. Waits add up, and
        // document order matters.
        if (a.m_type == "action_wait") offset += required_float(e, "v0", src);
        float at = 0.0f;
        // time wins over event_id when both are given. A command with neither is dropped, though
        // its operands were read above and can still throw.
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
    // name, type and next may be absent and then keep the record's defaults; the other attributes
    // must be present.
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

s_animator_action read_animator_action(const pugi::xml_node& element, const description_source& src) {
    s_animator_action out;
    // Entries of all groups with the same tag are joined into one list in document order.
    auto read_list = [&](const char* child, std::vector<std::string>& list) {
        for (const pugi::xml_node& group : element.children(child))
            for (const pugi::xml_node& e : group.children("atcion"))
                list.push_back(required_text(e, "value", src));
    };
    read_list("enters", out.m_enters);
    read_list("exits", out.m_exits);
    read_list("times", out.m_times);
    return out;
}

}  // namespace game
