/*
 * Checks UTF-8 decoding against a table of good and malformed input, and that encoding the decoded
 * code points gives the same bytes back.
 */
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(utf8, decodes_every_length_and_reads_a_bad_byte_as_a_replacement) {
    struct decode_case {
        const char* name;
        std::string bytes;
        std::u32string points;
    };
    // In these malformed inputs each bad byte gives its own U+FFFD: the cut-short e8 83 gives two,
    // the surrogate three. The e8 literal is split from its "a" because a hex escape would take
    // the letter as another digit.
    const decode_case cases[] = {
        {"ASCII", "ab", U"ab"},
        {"two bytes", "\xc2\xa0", U"\u00a0"},
        {"three bytes", "背包", U"背包"},
        {"four bytes", "\xf0\x9f\x99\x82", U"\U0001F642"},
        {"a lone continuation byte", "a\x80z", U"a\ufffdz"},
        {"cut short at the end", "a\xe8\x83", U"a\ufffd\ufffd"},
        {"cut short by the next character",
         "\xe8"
         "a",
         U"\ufffda"},
        {"overlong", "\xc0\xaf", U"\ufffd\ufffd"},
        {"a surrogate", "\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},
        {"past the last code point", "\xf4\x90\x80\x80", U"\ufffd\ufffd\ufffd\ufffd"},
        {"a byte that starts nothing", "\xff", U"\ufffd"},
    };
    for (const decode_case& c : cases) EXPECT_EQ(engine::decode_utf8(c.bytes), c.points) << c.name;
}

TEST(utf8, encodes_back_what_it_decodes) {
    const std::string text = "a\u00a0背\U0001F642";
    std::string again;
    for (char32_t c : engine::decode_utf8(text)) engine::append_utf8(again, c);
    EXPECT_EQ(again, text);
}

}  // namespace
