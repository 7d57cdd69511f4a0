/*
 * Turns the event strings of a map file into checked values that can be run without parsing them
 * again. read_scene_value splits a string at its bars, looks the first part up in the word table,
 * checks the number of arguments against the word's kinds and reads each as its kind.
 * read_scene_event does this for the event children of an element and gives up the whole event at
 * the first bad one, putting the file position before the reason.
 */
#include "game/world/scene_events.h"

#include "engine/assets/xml_text.h"
#include "engine/core/word_operands.h"

namespace game {

namespace {

const char* kind_name(operand_kind kind) {
    switch (kind) {
        case operand_kind::text:
            return "text";
        case operand_kind::whole:
            return "whole number";
        case operand_kind::number:
            return "number";
        case operand_kind::boolean:
            return "true or false";
    }
    return "";
}

// The kind of argument i, or none past what the word takes.
std::optional<operand_kind> kind_at(const scene_word& w, std::size_t i) {
    if (i < w.required.size()) return w.required[i];
    i -= w.required.size();
    if (i < w.optional.size()) return w.optional[i];
    i -= w.optional.size();
    if (w.repeated.empty()) return std::nullopt;
    // With one required kind, no optional and two repeated ones, i = 4 leaves 3, and 3 % 2 picks
    // the group's second kind.
    return w.repeated[i % w.repeated.size()];
}

}  // namespace

// The index is not checked here; has(i) tells whether an optional argument was given.
int scene_value::whole(std::size_t i) const { return static_cast<int>(m_numbers[i]); }

float scene_value::number(std::size_t i) const { return static_cast<float>(m_numbers[i]); }

std::optional<scene_value> read_scene_value(std::string_view text, std::string& error) {
    scene_value v;
    v.m_text = std::string(text);
    std::size_t start = 0;
    std::vector<std::string> parts;
    while (true) {
        const std::size_t bar = text.find('|', start);
        // An empty stretch between two bars is kept as an empty argument, and a text without a bar
        // gives one part, so parts.front() exists even for an empty text.
        parts.emplace_back(
            text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    v.m_word = parts.front();
    v.m_args.assign(parts.begin() + 1, parts.end());
    v.m_entry = scene_words::find(v.m_word);
    if (!v.m_entry) {
        error = "unknown interaction word '" + v.m_word + "' in \"" + v.m_text + "\"";
        return std::nullopt;
    }
    const scene_word& w = *v.m_entry;
    const std::size_t n = v.m_args.size();
    const std::size_t fixed = w.required.size() + w.optional.size();
    // The order of the tests matters: the first avoids a modulo by zero, the second an unsigned n
    // - fixed that would wrap. With one required, one optional and a group of two, 1, 2, 4 or 6
    // arguments pass while 3 or 5 do not.
    const bool whole_groups = w.repeated.empty() || n < fixed || (n - fixed) % w.repeated.size() == 0;
    if (n < w.required.size() || (w.repeated.empty() && n > fixed) || !whole_groups) {
        error = "wrong number of arguments in \"" + v.m_text + "\"";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < n; ++i) {
        engine::operand o;
        // The count check above ensures that a kind exists for each i.
        o.kind = *kind_at(w, i);
        engine::operand_value read;
        std::string why;
        if (!engine::read_operand(o, v.m_args[i], read, why)) {
            error = "argument " + std::to_string(i + 1) + " of \"" + v.m_text + "\" is not a " +
                    kind_name(o.kind) + " (" + why + ")";
            return std::nullopt;
        }
        // Pushed for text arguments too, so that m_numbers and m_args share their indexes.
        v.m_numbers.push_back(read.number);
    }
    return v;
}

std::shared_ptr<const scene_event> read_scene_event(const pugi::xml_node& node, std::string_view file,
                                                    std::string_view text, std::string& error) {
    auto event = std::make_shared<scene_event>();
    event->m_id = node.attribute("id").value();
    for (const pugi::xml_node child : node.children("event")) {
        const pugi::xml_attribute value = child.attribute("value");
        std::string why = value ? "" : "an event without a value";
        std::optional<scene_value> read;
        if (value) read = read_scene_value(value.value(), why);
        if (!read) {
            error = engine::place_of(file, text, child) + why;
            return nullptr;
        }
        event->m_events.push_back(std::move(*read));
    }
    return event;
}

}  // namespace game
