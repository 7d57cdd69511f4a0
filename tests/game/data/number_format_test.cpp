/*
 * Checks the texts made from numbers and durations: fixed and percent forms with a digit count,
 * and two clock-like forms for seconds. A form that is_number_format refuses makes format_number
 * return an empty optional.
 */
#include "game/data/number_format.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/data/date_time.h"

namespace {

// Percent forms multiply by 100 before rounding: 0.125 becomes 12.5 and then "13%". A result that
// rounds to zero loses its minus sign, so -0.4 gives "0". NaN and infinity are written as words,
// without a percent sign.
TEST(number_format, fixed_and_percent_forms_round_halves_away_from_zero) {
    struct format_case {
        double value;
        const char* form;
        const char* expected;
    };
    const format_case cases[] = {
        {12.4, "F0", "12"},      {12.5, "F0", "13"},          {-12.5, "F0", "-13"},
        {-0.4, "F0", "0"},       {3.14159, "F2", "3.14"},     {0.125, "F2", "0.13"},
        {-1.005, "F1", "-1.0"},  {7.0, "F2", "7.00"},         {0.05, "P0", "5%"},
        {0.125, "P0", "13%"},    {-0.5, "P1", "-50.0%"},      {1.0, "P0", "100%"},
        {0.0123, "P2", "1.23%"}, {std::nan(""), "F0", "NaN"}, {-HUGE_VAL, "P0", "-Infinity"},
    };
    for (const auto& c : cases) {
        const auto text = game::format_number(c.value, c.form);
        ASSERT_TRUE(text) << c.form;
        EXPECT_EQ(*text, c.expected) << c.value << " " << c.form;
    }
}

TEST(number_format, only_f_or_p_with_one_digit_is_a_format) {
    for (const char* form : {"F0", "F9", "P0", "P5"}) EXPECT_TRUE(game::is_number_format(form)) << form;
    for (const char* form : {"", "F", "P", "N0", "f0", "F10", "0", "P-1"}) {
        EXPECT_FALSE(game::is_number_format(form)) << form;
        EXPECT_FALSE(game::format_number(1.0, form)) << form;
    }
}

// 90000 seconds are 25 hours; the full day is dropped and "01:00:00" remains. Minutes keep growing
// instead: 3725 is 62 times 60 plus 5.
TEST(number_format, countdowns_drop_whole_days_and_minute_texts_are_unbounded) {
    EXPECT_EQ(game::hours_minutes_seconds_text(3725), "01:02:05");
    EXPECT_EQ(game::hours_minutes_seconds_text(90000), "01:00:00");
    EXPECT_EQ(game::hours_minutes_seconds_text(0), "00:00:00");
    EXPECT_EQ(game::minutes_seconds_text(3725), "62:05");
}

}  // namespace
