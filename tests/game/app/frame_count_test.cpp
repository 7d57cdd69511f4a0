// The "--frames" option of the executable: decimal digits only, up to a sane maximum.
#include "game/app/frame_count.h"

#include <gtest/gtest.h>

namespace {

TEST(frame_count, reads_decimal_digits_only_up_to_the_maximum) {
    const struct {
        const char* text;
        long frames;  // -1: refused
    } cases[] = {
        {"0", 0},
        {"300", 300},
        {"010", 10},  // a leading zero is not octal
        {"100000000", 100000000},
        {"100000001", -1},
        {"0x0a", -1},
        {"-3", -1},
        {"+3", -1},
        {"", -1},
        {" 3", -1},
        {"3 ", -1},
        {"1e3", -1},
        {"12345678901234567890", -1},
    };
    for (const auto& c : cases) {
        // A value that no row expects, neither a count nor the -1 mark, so it shows whether the
        // parser wrote to its output on a refusal.
        long frames = -7;
        std::string error;
        const bool ok = game::parse_frame_count(c.text, frames, error);
        EXPECT_EQ(ok, c.frames >= 0) << c.text;
        if (ok) {
            EXPECT_EQ(frames, c.frames) << c.text;
        } else {
            EXPECT_EQ(frames, -7) << c.text;
            // rfind with position 0 can only match at the start, so a result of 0 means the
            // message begins with this text.
            EXPECT_EQ(
                error.rfind("--frames: expected a whole number of frames from 0 to 100000000, got '", 0), 0u)
                << error;
            // The message quotes the refused text, so its length is checked even for the
            // twenty-digit row, which is too big for a 64-bit number.
            EXPECT_LT(error.size(), 120u) << "a short message: " << error;
        }
    }
}

}  // namespace
