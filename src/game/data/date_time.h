#pragma once
// The one date-time of the game: whole seconds on a calendar starting at year 1, no time zone.
// Stored times use one text form, "yyyy-MM-dd HH:mm:ss", whatever the device's language.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct date_time {
    std::int64_t m_seconds = 0;  // since 0001-01-01 00:00:00; 0 is the unset time

    static date_time min_value() { return {}; }
    static date_time from_civil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Unix time (seconds since 1970-01-01 00:00:00) as a date-time.
    static date_time from_unix(std::int64_t unix_seconds);

    date_time add_seconds(std::int64_t s) const { return {m_seconds + s}; }
    date_time add_hours(std::int64_t h) const { return add_seconds(h * 3600); }

    int year() const;
    int month() const;
    int day() const;
    // Whole days since 0001-01-01, a Monday.
    std::int64_t day_number() const;
    // Monday 1 to Sunday 7.
    int weekday() const { return static_cast<int>(day_number() % 7) + 1; }
    // Seconds since the day's midnight.
    std::int64_t seconds_of_day() const { return m_seconds - day_number() * 86400; }

    // "yyyy-MM-dd HH:mm:ss".
    std::string to_string() const;
    // The same form over the whole text, every field in range; nothing otherwise.
    static std::optional<date_time> parse(std::string_view text);

    friend auto operator<=>(const date_time&, const date_time&) = default;
};

// A count with at least two digits: 5 gives "05".
std::string two_digits(std::int64_t value);
// `seconds` as minutes and seconds, each at least two digits: 65 gives "01:05".
std::string minutes_seconds_text(std::int64_t seconds);

}  // namespace game
