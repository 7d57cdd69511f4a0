#pragma once
// The number formats of the attribute-display table: "Fn" writes n decimals, "Pn" writes the
// value times 100 with n decimals and "%"; halves round away from zero. And the countdowns'
// clock texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Whether `form` is "F" or "P" followed by a decimal count from 0 to 9.
bool is_number_format(std::string_view form);
// `value` written in `form` ("NaN", "Infinity" or "-Infinity" when it is not finite); nothing for
// a form that is not a number format.
std::optional<std::string> format_number(double value, std::string_view form);
// `seconds` as "hh:mm:ss" within the day (whole days are not shown): 90000 gives "01:00:00".
std::string hours_minutes_seconds_text(std::int64_t seconds);

}  // namespace game
