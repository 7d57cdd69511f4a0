/*
 * Converts between calendar dates and a single count of seconds, in both directions, and reads and
 * writes the fixed text form. Everything passes through a day number: from_civil and parse build
 * the count from it, while the year, month and day accessors and to_string split the count back
 * into a date. The two day conversions are exact inverses and share the same epoch constants, so a
 * change to one needs the matching change in the other.
 */
#include "game/data/date_time.h"

#include <charconv>
#include <cstdio>

namespace game {
namespace {

constexpr std::int64_t day_seconds = 86400;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t unix_epoch_days = 719162;

// Days since 0001-01-01 of a proleptic Gregorian date.
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end; January and February
    // therefore belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day within the March-based year, from 0. For 1970-01-01, m + 9 is 10, (153 * 10 + 2) / 5 is
    // 306, and the result is 306.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era always has 146097 days. 1970-01-01 has era 4 and doe 135080, so 584388 +
    // 135080 - 719468 + 719162 gives 719162.
    return era * 146097 + doe - 719468 + unix_epoch_days;  // 719468: 0000-03-01 to 1970-01-01
}

struct civil {
    std::int64_t year;
    int month;
    int day;
};

civil civil_from_days(std::int64_t days) {
    const std::int64_t z = days - unix_epoch_days + 719468;
    // Division truncates toward zero, so a negative z is shifted first to round down and keep doe
    // from 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365: for doe 135080 this is (135080 - 92 + 3 - 0)
    // / 365 = 369.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

civil civil_of(const date_time& t) { return civil_from_days(t.day_number()); }

// `month` must be 1 to 12, as it indexes the array; parse tests it before calling.
int days_in_month(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Exactly `width` digits at `at`.
bool digits(std::string_view text, std::size_t at, std::size_t width, int& out) {
    if (at + width > text.size()) return false;
    for (std::size_t i = at; i < at + width; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data() + at, text.data() + at + width, out);
    return true;
}

}  // namespace

// Fields are not range-checked: hour 25 runs into the next day. Text input gets its checks in
// parse.
date_time date_time::from_civil(int year, int month, int day, int hour, int minute, int second) {
    return {days_from_civil(year, month, day) * day_seconds + hour * 3600 + minute * 60 + second};
}

date_time date_time::from_unix(std::int64_t unix_seconds) {
    return {unix_epoch_days * day_seconds + unix_seconds};
}

std::int64_t date_time::day_number() const {
    std::int64_t days = m_seconds / day_seconds;
    // Rounds down for times before year 1: -1 second is day -1, which makes seconds_of_day 86399
    // rather than negative.
    if (m_seconds % day_seconds < 0) --days;
    return days;
}

int date_time::year() const { return static_cast<int>(civil_of(*this).year); }
int date_time::month() const { return civil_of(*this).month; }
int date_time::day() const { return civil_of(*this).day; }

std::string date_time::to_string() const {
    const civil c = civil_of(*this);
    const std::int64_t in_day = seconds_of_day();
    char buf[48];
    // Years are padded to four digits, so the unset time prints as "0001-01-01 00:00:00" and parse
    // reads it back. A five-digit year makes the text longer than parse accepts.
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(c.year), c.month,
                  c.day, static_cast<int>(in_day / 3600), static_cast<int>(in_day / 60 % 60),
                  static_cast<int>(in_day % 60));
    return buf;
}

std::optional<date_time> date_time::parse(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    if (!digits(text, 0, 4, y) || !digits(text, 5, 2, mo) || !digits(text, 8, 2, d) ||
        !digits(text, 11, 2, h) || !digits(text, 14, 2, mi) || !digits(text, 17, 2, s))
        return std::nullopt;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > days_in_month(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return from_civil(y, mo, d, h, mi, s);
}

std::string two_digits(std::int64_t value) {
    std::string s = std::to_string(value);
    return s.size() == 1 ? "0" + s : s;
}

// Minutes do not roll over into hours: 3725 gives "62:05".
std::string minutes_seconds_text(std::int64_t seconds) { return two_digits(seconds / 60) + ":" + two_digits(seconds % 60); }

}  // namespace game
