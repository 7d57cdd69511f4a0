/*
 * Reads operands by position and turns text into numbers under strict rules. The returned pointers
 * point into the command, so they last no longer than it does.
 */
#pragma once
// Operands of an action-script command; each is null or false when the command lacks it or
// it does not parse.
#include <charconv>
#include <cmath>
#include <string>

#include "game/units/core/s_action.h"

namespace game::operands {

inline const std::string* value(const s_action& a, std::size_t i) {
    return i < a.m_values.size() ? &a.m_values[i] : nullptr;
}
inline const std::string* name_of(const s_action& a) {
    return a.m_string.empty() ? nullptr : &a.m_string.front();
}
inline const float* number_of(const s_action& a) {
    return a.m_floats.empty() ? nullptr : &a.m_floats.front();
}

inline bool parse(const std::string* text, float& out) {
    if (!text) return false;
    const char* first = text->data();
    const char* last = first + text->size();
    // from_chars() accepts no leading plus, so +2.5 needs this step.
    if (first != last && *first == '+') ++first;
    auto [p, ec] = std::from_chars(first, last, out);
    // The whole text must be used: 1.5x fails, though out already holds 1.5, so callers must test
    // the result.
    return first != last && ec == std::errc() && p == last && std::isfinite(out);
}

inline bool parse(const std::string* text, int& out) {
    if (!text) return false;
    auto [p, ec] = std::from_chars(text->data(), text->data() + text->size(), out);
    // No plus is skipped here: 7 parses, while +7 and 7.0 fail.
    return !text->empty() && ec == std::errc() && p == text->data() + text->size();
}

}  // namespace game::operands
