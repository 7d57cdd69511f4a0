/*
 * Pins down how numbers in content text are parsed and how a position in a text becomes a line
 * number. The number tests run good and bad text through parse_number and compare the exact
 * message, because a value out of range and text that is no number are reported differently. They
 * also check that a failed parse leaves the target alone.
 */
#include "engine/assets/content_text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(parse_number, whole_numbers_must_fit_their_type_and_bounds) {
    struct whole_case {
        const char* text;
        bool ok;
        const char* error;
    };
    const whole_case cases[] = {
        {"0", true, ""},
        {"-2147483648", true, ""},
        {"2147483647", true, ""},
        {"2147483648", false, "expected a whole number from -2147483648 to 2147483647"},
        {"-99999999999999999999", false, "expected a whole number from -2147483648 to 2147483647"},
        {"1e30", false, "expected a whole number"},
        {"1.5", false, "expected a whole number"},
        {"inf", false, "expected a whole number"},
        {"", false, "expected a whole number"},
        {" 1", false, "expected a whole number"},
    };
    for (const auto& c : cases) {
        // A start value that no case parses to, so a write on failure would be noticed.
        int v = 7;
        std::string error;
        EXPECT_EQ(engine::parse_number(c.text, v, error), c.ok) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        if (!c.ok) {
            EXPECT_EQ(v, 7) << c.text;  // untouched on failure
        }
    }
    std::uint8_t small = 0;
    std::string error;
    // With no bounds given, the limits come from the target's type, here 0 to 255.
    EXPECT_FALSE(engine::parse_number("256", small, error));
    EXPECT_EQ(error, "expected a whole number from 0 to 255");
    int layer = 0;
    EXPECT_FALSE(engine::parse_number("32", 0, 31, layer, error));
    EXPECT_EQ(error, "expected a whole number from 0 to 31");
    // Both bounds are inclusive: 31 passes where 32 was refused.
    EXPECT_TRUE(engine::parse_number("31", 0, 31, layer, error));
    EXPECT_EQ(layer, 31);
}

TEST(parse_number, floats_must_be_finite_and_in_range) {
    // Infinities, NaN spellings and values too large for a float all get the range message, not
    // the one for text that is no number.
    for (const char* bad : {"inf", "-inf", "infinity", "nan", "-nan", "nan(1)", "1e39", "-1e39"}) {
        float v = 2.0f;
        std::string error;
        EXPECT_FALSE(engine::parse_number(bad, v, error)) << bad;
        EXPECT_EQ(error, "expected a number from -3.4028235e+38 to 3.4028235e+38") << bad;
        EXPECT_EQ(v, 2.0f) << bad;
    }
    float v = 0;
    std::string error;
    EXPECT_FALSE(engine::parse_number("x", v, error));
    EXPECT_EQ(error, "expected a number");
    EXPECT_TRUE(engine::parse_number("-2.5e3", v, error));
    EXPECT_EQ(v, -2500.0f);
    EXPECT_FALSE(engine::parse_number("1.5", 0.0f, 1.0f, v, error));
    EXPECT_EQ(error, "expected a number from 0 to 1");
    double d = 0;
    EXPECT_TRUE(engine::parse_number("1e300", d, error));  // fits a double, not a float
}

TEST(line_at, counts_lf_cr_and_crlf_once_each) {
    const std::string_view text = "a\nb\r\nc\rd";
    EXPECT_EQ(engine::line_at(text, 0), 1);
    EXPECT_EQ(engine::line_at(text, 2), 2);  // b
    EXPECT_EQ(engine::line_at(text, 5), 3);  // c
    EXPECT_EQ(engine::line_at(text, 7), 4);  // d
    // An offset past the end gives the last line.
    EXPECT_EQ(engine::line_at(text, 1000), 4);
    // The breaks are CRLF, CRLF, LF and CR, so six characters make four.
    EXPECT_EQ(engine::count_line_breaks("\r\n\r\n\n\r"), 4);
}

}  // namespace
