// The calendar's roll-over rule, the date header's parse and the duration texts.
#include "game/core/game_calendar.h"

#include <gtest/gtest.h>

namespace {

using game::calendar_rollover;
using game::date_time;

// With the time left out, the result is midnight at the start of that day.
date_time at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return date_time::from_civil(y, mo, d, h, mi, s);
}

// One step of the calendar: the date-time it last marked, the current one, and the flags that the
// step should raise.
struct rollover_case {
    const char* label;
    date_time mark;
    date_time now;
    calendar_rollover expected;  // month, week, day
};

// The day flag rises when the date differs, even backwards. The month flag compares month numbers
// alone, so January 2025 to January 2026 does not raise it. The week flag rises after seven days
// or when the weekday number falls: Sunday 7 to Monday 1 does, Friday 5 to Sunday 7 does not.
TEST(game_calendar, rolls_the_day_over_with_the_week_and_month_rules) {
    const rollover_case cases[] = {
        {"Sunday to Monday starts a week", at(2026, 12, 20, 10), at(2026, 12, 21, 0, 0, 1), {false, true, true}},
        {"Friday to Sunday stays in the week", at(2026, 12, 18), at(2026, 12, 20), {false, false, true}},
        {"seven days later", at(2026, 12, 2), at(2026, 12, 9), {false, true, true}},
        {"January to February, Saturday to Sunday", at(2026, 1, 31), at(2026, 2, 1), {true, false, true}},
        {"a year later in the same month", at(2025, 1, 15), at(2026, 1, 16), {false, true, true}},
        {"first run against year 1", date_time::min_value(), at(2026, 3, 1, 23), {true, true, true}},
        {"first run in January", date_time::min_value(), at(2026, 1, 5), {false, true, true}},
        {"same day", at(2026, 3, 1, 0, 0, 1), at(2026, 3, 1, 23, 59, 59), {false, false, false}},
        {"midnight itself", at(2026, 3, 1, 23, 59, 59), at(2026, 3, 2), {false, true, true}},
        {"back across midnight, Monday to Sunday", at(2026, 3, 2, 0, 0, 5), at(2026, 3, 1, 23, 59), {false, false, true}},
        {"back across midnight, Wednesday to Tuesday", at(2026, 3, 4, 0, 1), at(2026, 3, 3, 23), {false, true, true}},
        {"back within a day", at(2026, 3, 4, 18), at(2026, 3, 4, 6), {false, false, false}},
    };
    for (const rollover_case& c : cases) EXPECT_EQ(game::calendar_step(c.mark, c.now), c.expected) << c.label;
}

// Weekdays run from 1 for Monday to 7 for Sunday. The week rule relies on this, as Sunday has to
// be the highest number.
TEST(game_calendar, year_one_starts_on_a_monday) {
    EXPECT_EQ(date_time::min_value().weekday(), 1);
    EXPECT_EQ(at(2026, 12, 20).weekday(), 7);  // a Sunday
    EXPECT_EQ(at(2026, 12, 21).weekday(), 1);
}

struct header_case {
    const char* text;
    date_time expected;  // the minimum date-time for a text that fails
};

// The offset is subtracted to reach UTC, which can change the date: 02:00 on 2 March at +08:00 is
// 18:00 on 1 March. A weekday that does not match the date makes the text fail.
TEST(game_calendar, date_headers_parse_to_utc) {
    const header_case cases[] = {
        {"Sun, 01 Mar 2026 15:59:58 GMT", at(2026, 3, 1, 15, 59, 58)},
        {"sun, 01 mar 2026 15:59:58 gmt", at(2026, 3, 1, 15, 59, 58)},
        {"Sun, 01 Mar 2026 23:59:58 +08:00", at(2026, 3, 1, 15, 59, 58)},
        {"Mon, 02 Mar 2026 02:00:00 GMT+0800", at(2026, 3, 1, 18)},
        {"Sun, 01 Mar 2026 15:59:58 +00:00", at(2026, 3, 1, 15, 59, 58)},
        {"2026-03-01 15:59:58", {}},            // the stored form is no date header
        {"Mon, 01 Mar 2026 15:59:58 GMT", {}},  // 1 March 2026 is a Sunday
        {"Sun, 31 Feb 2026 15:59:58 GMT", {}},
        {"Sun, 01 Mar 2026 25:59:58 GMT", {}},
        {"Sun, 01 Mar 2026 15:59:58 GMT extra", {}},
        {"Sun, 01 Mar 2026 15:59:58", {}},
        {"Mon, 01 Jan 0001 07:00:00 +08:00", {}},  // before the first day in UTC
        {"", {}},
        {"yesterday", {}},
    };
    for (const header_case& c : cases) {
        std::string error;
        EXPECT_EQ(game::parse_date_header(c.text, error), c.expected) << c.text;
        // An error text must be present exactly when the parse fails. The string is new for each
        // case, so an old error cannot carry over.
        EXPECT_EQ(error.empty(), c.expected != date_time::min_value()) << c.text << ": " << error;
    }
}

// Midnight itself reads as zero, not as 24 hours: the new day has already begun.
TEST(game_calendar, countdown_to_midnight_reads_hours_minutes_seconds) {
    const std::pair<date_time, const char*> cases[] = {
        {at(2026, 3, 1, 23, 59, 30), "00:00:30"},
        {at(2026, 3, 1, 0, 0, 1), "23:59:59"},
        {at(2026, 3, 1, 12), "12:00:00"},
        {at(2026, 3, 1), "00:00:00"},
    };
    for (const auto& [now, text] : cases) EXPECT_EQ(game::countdown_to_midnight(now), text) << now.to_string();
}

// There is no hours part, so the minutes simply grow: 6000 s is 100 minutes and takes three
// digits.
TEST(game_calendar, minutes_seconds_text_pads_to_two_digits_without_capping_minutes) {
    const std::pair<int, const char*> cases[] = {{65, "01:05"}, {5, "00:05"}, {6000, "100:00"}, {0, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(game::minutes_seconds_text(seconds), text) << seconds;
}

}  // namespace
