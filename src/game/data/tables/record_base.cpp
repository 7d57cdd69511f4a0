/*
 * Turns the texts of a record's parameter list into text, int, float or double values. Each getter
 * goes through one bounds check, and the numeric ones share one parse step that takes the parser
 * as an argument. Failures end in a log entry and a default value, so a caller cannot tell a bad
 * cell from a real 0.
 */
#include "game/data/tables/record_base.h"

#include <charconv>

#include "engine/core/log.h"
#include "game/data/cvs.h"

namespace game {
namespace {

// The pointer leads into `values`, so it lasts only while that list is unchanged.
const std::string* value_at(const std::vector<std::string>& values, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < values.size())
        return &values[static_cast<std::size_t>(index)];
    engine::log::error("value " + std::to_string(index) + " is past the end of a row's " +
                       std::to_string(values.size()) + " values");
    return nullptr;
}

template <class V, class Parse>
V parsed_value(const std::vector<std::string>& values, int index, Parse parse) {
    const std::string* text = value_at(values, index);
    V v{};
    if (text && !parse(*text, v)) {
        engine::log::error("value " + std::to_string(index) + " '" + *text + "' is not a number");
        // A failed parse may already have written to `v`: the decimal parser leaves 1.5 there for
        // "1.5x".
        return V{};
    }
    return v;
}

}  // namespace

std::string s_t_base::get_value(int index) const {
    const std::string* text = value_at(m_values, index);
    return text ? *text : std::string();
}

int s_t_base::get_value_int(int index) const {
    return parsed_value<int>(m_values, index,
                             [](const std::string& t, int& v) { return parse_table_int(t, v); });
}

float s_t_base::get_value_float(int index) const {
    return parsed_value<float>(m_values, index,
                               [](const std::string& t, float& v) { return parse_table_float(t, v); });
}

double s_t_base::get_value_decimal(int index) const {
    // Double precision keeps every digit of a decimal table number that float would round.
    return parsed_value<double>(m_values, index, [](const std::string& t, double& v) {
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        // The whole text must be consumed: "2.5" passes, while "2.5x", " 2.5" and "+2.5" fail.
        return !t.empty() && ec == std::errc() && end == t.data() + t.size();
    });
}

}  // namespace game
