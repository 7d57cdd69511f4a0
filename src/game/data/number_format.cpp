/*
 * Writes numbers and countdowns as display text. The decimal formatter rounds once, to a whole
 * count of the smallest shown unit, so a carry reaches the integer part by itself.
 */
#include "game/data/number_format.h"

#include <cmath>
#include <cstdlib>

#include "game/data/date_time.h"

namespace game {

bool is_number_format(std::string_view form) {
    return form.size() == 2 && (form[0] == 'F' || form[0] == 'P') && form[1] >= '0' && form[1] <= '9';
}

std::optional<std::string> format_number(double value, std::string_view form) {
    if (!is_number_format(form)) return std::nullopt;
    // Non-finite values leave here because llround has no defined result for them.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const int decimals = form[1] - '0';
    const bool percent = form[0] == 'P';
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // std::llround takes halves away from zero.
    const long long units = std::llround(value * (percent ? 100.0 : 1.0) * static_cast<double>(scale));
    const long long magnitude = std::llabs(units);
    // The sign comes from the rounded count, so -0.001 in "F2" gives "0.00" without a minus.
    std::string text = units < 0 ? "-" : "";
    text += std::to_string(magnitude / scale);
    if (decimals > 0) {
        std::string fraction = std::to_string(magnitude % scale);
        // The remainder has no leading zeros: 1.05 in "F2" leaves 5, padded back to "05".
        text += "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    if (percent) text += "%";
    return text;
}

std::string hours_minutes_seconds_text(std::int64_t seconds) {
    const std::int64_t in_day = seconds % 86400;
    return two_digits(in_day / 3600) + ":" + two_digits(in_day % 3600 / 60) + ":" + two_digits(in_day % 60);
}

}  // namespace game
