// The game's date-time and its stored text form.
#include "game/data/date_time.h"

#include <gtest/gtest.h>

namespace {

using game::date_time;

// A profile saved near the top of the calendar must load again: its logout time is the clock
// plus 8 hours, which passed year 9999 once and was refused as damage.
TEST(date_time, the_stored_form_reads_back_every_time_the_clock_can_reach) {
    const struct {
        date_time t;
        const char* text;
    } cases[] = {
        {date_time::min_value(), "0001-01-01 00:00:00"},
        {date_time::from_civil(1970, 1, 1), "1970-01-01 00:00:00"},
        {date_time::from_civil(2000, 2, 29, 23, 59, 59), "2000-02-29 23:59:59"},
        {date_time::from_civil(9999, 12, 31, 23, 59, 59), "9999-12-31 23:59:59"},
        {date_time::from_civil(9999, 12, 31, 23, 59, 59).add_hours(8).add_seconds(2), "10000-01-01 08:00:01"},
        {date_time::from_civil(123456, 7, 8, 9, 10, 11), "123456-07-08 09:10:11"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.t.to_string(), c.text);
        EXPECT_EQ(date_time::parse(c.text), c.t) << c.text;
    }
}

TEST(date_time, a_text_off_the_stored_form_is_refused) {
    for (const char* text :
         {"", "2026-03-01", "2026-03-01 15:59:58 ", "026-03-01 15:59:58", "02026-03-01 15:59:58",
          "2026-13-01 15:59:58", "2026-02-29 00:00:00", "2026-03-01 24:00:00", "0000-01-01 00:00:00",
          "2026/03/01 15:59:58", "+2026-03-01 15:59:58", "1234567890-01-01 00:00:00"})
        EXPECT_EQ(date_time::parse(text), std::nullopt) << text;
}

}  // namespace
