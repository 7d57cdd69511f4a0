/*
 * Tests how the rasterer measures, wraps, aligns and colours text, and what it does with bad
 * input. No reference pictures are stored: expected results come from the rasterer itself, for
 * example a wrapped text against the same text with its breaks written in, or from properties of
 * the pixels such as where ink begins. Sizes are built from measured widths, so the tests do not
 * depend on the font's exact metrics. The failure cases capture the log and check that a problem
 * is reported once, however often the text is drawn.
 */
#include "engine/text/text_rasterer.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/log.h"

namespace {

using engine::text_alignment;
using engine::text_image;
using engine::text_style;

// White text at size 20, unwrapped unless asked. Alignment and rich_text keep the style's own
// defaults, and tests that need others set them on the result.
text_style style_of(const std::string& text, glm::ivec2 rect = {400, 200}, bool wrap = false) {
    text_style s;
    s.text = text;
    s.font_size = 20;
    s.color = {1, 1, 1, 1};
    s.rect_size = rect;
    s.wrap = wrap;
    return s;
}

// Pixels are stored row by row, four bytes each, with alpha last. In an image 10 wide, pixel (2,
// 1) has its alpha at (1 * 10 + 2) * 4 + 3 = 51. The caller must keep x and y inside the image.
std::uint8_t alpha_at(const text_image& image, int x, int y) {
    return image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 4 + 3];
}

glm::ivec3 rgb_at(const text_image& image, int x, int y) {
    const std::uint8_t* p =
        &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 4];
    return {p[0], p[1], p[2]};
}

// Gives 0 for an image without pixels.
int max_alpha(const text_image& image) {
    int most = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) most = std::max<int>(most, image.pixels[i]);
    return most;
}

// The colours of the ink from left to right, one entry per run of columns in one colour.
std::vector<glm::ivec3> colours_left_to_right(const text_image& image) {
    std::vector<glm::ivec3> runs;
    for (int x = 0; x < image.width; ++x) {
        // The most opaque pixel speaks for its column, so faint glyph edges do not decide the
        // colour.
        int best = 0;
        glm::ivec3 colour{0};
        for (int y = 0; y < image.height; ++y) {
            if (alpha_at(image, x, y) > best) {
                best = alpha_at(image, x, y);
                colour = rgb_at(image, x, y);
            }
        }
        // Columns without ink are skipped, so the gap between two red letters does not split them
        // into two runs.
        if (best > 0 && (runs.empty() || runs.back() != colour)) runs.push_back(colour);
    }
    return runs;
}

struct text_rastering : ::testing::Test {
    engine::text_rasterer rasterer;
    // Calls the rasterer while the fixture is being built, so it has to be declared after it.
    int line_height = rasterer.measure(style_of("a")).y;
    int width_of(const std::string& text) { return rasterer.measure(style_of(text)).x; }
};

// Without a font every measured size is zero, so a failure here explains failures elsewhere.
TEST_F(text_rastering, the_font_file_is_there) { EXPECT_TRUE(rasterer.loaded()); }

TEST_F(text_rastering, measures_what_is_drawn) {
    const std::string lines = "ab\ncd\nef";
    struct measure_case {
        const char* name;
        text_style style;
        glm::ivec2 size;
    };
    text_style untagged = style_of("<color=#ff0000>ab</color>");
    untagged.rich_text = false;
    text_style larger = style_of("ab");
    larger.font_size = 40;
    // Heights count lines: "ab\n" is two lines high although the second is empty. Widths are those
    // of the widest line, without its trailing spaces.
    const measure_case cases[] = {
        {"empty", style_of(""), {0, 0}},
        {"one line", style_of("ab"), {width_of("a") + width_of("b"), line_height}},
        {"a line per break", style_of("ab\ncd\nef"), {width_of("ab"), 3 * line_height}},
        {"the widest line counts", style_of("a\nabc"), {width_of("abc"), 2 * line_height}},
        {"an empty line has a height", style_of("ab\n"), {width_of("ab"), 2 * line_height}},
        {"trailing spaces are left out", style_of("ab   "), {width_of("ab"), line_height}},
        {"leading spaces count", style_of("  ab"), {width_of("  ab"), line_height}},
        {"tags take no room", style_of("<color=#ff0000>ab</color>"), {width_of("ab"), line_height}},
        // Neither half holds a whole tag.
        {"tags as text when rich text is off",
         untagged,
         {width_of("<color=#ff0000") + width_of(">ab</color>"), line_height}},
        {"twice the size is twice as wide", larger, {2 * width_of("ab"), rasterer.measure(larger).y}},
    };
    EXPECT_GT(line_height, 0);
    EXPECT_GT(width_of("ab"), width_of("a"));
    // The larger row in the table takes its expected height from the same measurement, so only
    // this line proves that the height grows.
    EXPECT_GT(rasterer.measure(larger).y, line_height);
    for (const measure_case& c : cases) {
        glm::ivec2 size = rasterer.measure(c.style);
        // Hinting may round each glyph's advance by a pixel either way.
        EXPECT_NEAR(size.x, c.size.x, 2) << c.name;
        EXPECT_EQ(size.y, c.size.y) << c.name;
    }
}

// A wrapped text draws exactly as its expected lines written with line breaks.
TEST_F(text_rastering, wraps_at_the_rect_width_where_a_line_may_break) {
    struct wrap_case {
        const char* name;
        std::string text;
        // Stated as a text rather than in pixels, so that each row holds for whatever widths the
        // font has.
        std::string fits;  // the rect is this wide
        std::string lines;
    };
    const std::string nbsp = "\u00a0";
    const wrap_case cases[] = {
        {"after a space", "Your bag is full", "Your bag", "Your bag\nis full"},
        {"the spaces at a break are dropped", "Your   bag", "Your", "Your\nbag"},
        {"a word wider than the line breaks inside", "abcdefgh", "abc", "abc\ndef\ngh"},
        {"a no-break space never breaks: inside the words instead",
         "Your" + nbsp + "bag" + nbsp + "is" + nbsp + "full", "Your" + nbsp + "ba",
         "Your" + nbsp + "ba\ng" + nbsp + "is" + nbsp + "full"},
        {"between Chinese characters", "背包已满，无法兑换", "背包已满，", "背包已满，\n无法兑换"},
        {"English and Chinese", "OK确定取消", "OK确定", "OK确定\n取消"},
        {"line breaks kept", "ab\ncd", "abcdef", "ab\ncd"},
        {"colour tags stay with their text", "<color=#ff0000>Your bag</color> is <color=#00ff00>full</color>",
         "Your bag", "<color=#ff0000>Your bag</color>\nis <color=#00ff00>full</color>"},
    };
    for (const wrap_case& c : cases) {
        text_style wrapped = style_of(c.text, {width_of(c.fits), 200}, true);
        text_image image = rasterer.raster(wrapped);
        // Drawn unwrapped in a rect of another size. The pixels can still match because an image
        // covers only the block of text, while its place in the rect is kept apart in the offset.
        text_image expected = rasterer.raster(style_of(c.lines));
        EXPECT_EQ(image.width, expected.width) << c.name;
        EXPECT_EQ(image.height, expected.height) << c.name;
        EXPECT_TRUE(image.pixels == expected.pixels) << c.name;
    }
}

TEST_F(text_rastering, does_not_wrap_without_the_flag_or_without_a_width) {
    const std::string text = "Your bag is full";
    // The first style is too narrow but has wrapping off; the second asks for wrapping with a
    // width of 0, which counts as no limit. Both must stay on one line.
    for (text_style s : {style_of(text, {width_of("Your"), 200}, false), style_of(text, {0, 200}, true)}) {
        EXPECT_EQ(rasterer.measure(s), glm::ivec2(width_of(text), line_height));
    }
}

TEST_F(text_rastering, places_the_lines_by_each_of_the_nine_alignments) {
    const glm::ivec2 rect{300, 120};
    const glm::ivec2 size = rasterer.measure(style_of("ab\nabcd"));
    const int free_x = rect.x - size.x;
    const int free_y = rect.y - size.y;
    struct alignment_case {
        text_alignment alignment;
        glm::ivec2 offset;
    };
    // A block of 60 by 40 in this rect leaves 240 by 80 free, so middle_center puts it at {120,
    // 40} and lower_right at {240, 80}.
    const alignment_case cases[] = {
        {text_alignment::upper_left, {0, 0}},
        {text_alignment::upper_center, {free_x / 2, 0}},
        {text_alignment::upper_right, {free_x, 0}},
        {text_alignment::middle_left, {0, free_y / 2}},
        {text_alignment::middle_center, {free_x / 2, free_y / 2}},
        {text_alignment::middle_right, {free_x, free_y / 2}},
        {text_alignment::lower_left, {0, free_y}},
        {text_alignment::lower_center, {free_x / 2, free_y}},
        {text_alignment::lower_right, {free_x, free_y}},
    };
    // Each line sits in the block by the same column: the short line's first ink column.
    text_image short_line = rasterer.raster(style_of("ab"));
    // Scans column by column from the left, within the given rows only, and returns -1 if they
    // hold no ink.
    auto first_ink = [](const text_image& image, int top, int height) {
        for (int x = 0; x < image.width; ++x)
            for (int y = top; y < top + height; ++y)
                if (alpha_at(image, x, y) > 0) return x;
        return -1;
    };
    // The blank columns a glyph may have on its left are part of every expected position, so they
    // are measured first.
    const int ink = first_ink(short_line, 0, short_line.height);
    // What the short line lacks to the width of the block, which the long line sets.
    const int room = size.x - short_line.width;
    for (const alignment_case& c : cases) {
        text_style s = style_of("ab\nabcd", rect);
        s.alignment = c.alignment;
        text_image image = rasterer.raster(s);
        EXPECT_EQ(image.offset, c.offset) << static_cast<int>(c.alignment);
        // Relies on the enumerators being numbered row by row from upper_left as 0: middle_right
        // is then 5, and 5 % 3 = 2 is the right-hand column. Renumbering them breaks this.
        const int column = static_cast<int>(c.alignment) % 3;
        const int line_x = column == 0 ? 0 : column == 1 ? room / 2 : room;
        // Only the first line's rows are searched, as the long line below reaches the block's left
        // edge in each case.
        EXPECT_EQ(first_ink(image, 0, line_height), line_x + ink) << static_cast<int>(c.alignment);
    }
}

TEST_F(text_rastering, text_wider_than_its_rect_overflows_on_both_sides_when_centred) {
    text_style s = style_of("Your bag is full", {40, 10});
    s.alignment = text_alignment::middle_center;
    text_image image = rasterer.raster(s);
    EXPECT_LT(image.offset.x, 0);
    EXPECT_LT(image.offset.y, 0);
    // The free space is negative here: an image 150 wide in a rect 40 wide starts at (40 - 150) /
    // 2 = -55.
    EXPECT_EQ(image.offset.x, (40 - image.width) / 2);
}

TEST_F(text_rastering, draws_in_the_label_colour_and_the_tag_colours) {
    const glm::ivec3 white{255, 255, 255};
    const glm::ivec3 red{255, 0, 0};
    const glm::ivec3 green{0, 255, 0};
    const glm::ivec3 blue{0, 0, 255};
    struct colour_case {
        const char* name;
        std::string text;
        glm::vec4 label;
        std::vector<glm::ivec3> colours;
        int max_alpha;
    };
    // Tag alpha and label alpha both end up in the pixel's alpha: hex 80 is 128, and half of 255
    // is 127.5, hence the tolerance of 1 below. The colour bytes keep full strength at half alpha,
    // so they are not multiplied by it.
    const colour_case cases[] = {
        {"the label's colour", "HH", {0, 0, 1, 1}, {blue}, 255},
        {"a quoted tag", "<color=\"#ff0000\">HH</color>", {1, 1, 1, 1}, {red}, 255},
        {"an unquoted tag", "<color=#00ff00>HH</color>", {1, 1, 1, 1}, {green}, 255},
        {"a tag's alpha", "<color=#0000ff80>HH</color>", {1, 1, 1, 1}, {blue}, 128},
        {"the label's alpha over a tag", "<color=#ff0000>HH</color>", {1, 1, 1, 0.5f}, {red}, 128},
        {"runs in order", "H<color=#ff0000>H</color>H", {1, 1, 1, 1}, {white, red, white}, 255},
        {"nested", "<color=#ff0000>H<color=#00ff00>H</color>H</color>", {1, 1, 1, 1}, {red, green, red}, 255},
        {"an unclosed tag to the end", "H<color=#00ff00>HH", {1, 1, 1, 1}, {white, green}, 255},
    };
    for (const colour_case& c : cases) {
        text_style s = style_of(c.text);
        s.color = c.label;
        text_image image = rasterer.raster(s);
        EXPECT_EQ(colours_left_to_right(image), c.colours) << c.name;
        EXPECT_NEAR(max_alpha(image), c.max_alpha, 1) << c.name;
    }
}

TEST_F(text_rastering, colour_tags_move_no_character) {
    const char* texts[] = {"Your <color=#ff0000>bag</color> is full",
                           "<color=#ff0000>Your </color>bag is full",
                           "Your bag<color=#ff0000> is </color>full"};
    text_image plain = rasterer.raster(style_of("Your bag is full"));
    for (const char* text : texts) {
        text_image image = rasterer.raster(style_of(text));
        // Sizes must agree before the loop below, which uses one index for both images.
        ASSERT_EQ(image.width, plain.width) << text;
        ASSERT_EQ(image.height, plain.height) << text;
        int differing = 0;
        // Only alpha is compared, since the tags are meant to change the colours.
        for (std::size_t i = 3; i < plain.pixels.size(); i += 4)
            differing += image.pixels[i] != plain.pixels[i];
        EXPECT_EQ(differing, 0) << text;
    }
}

TEST_F(text_rastering, a_malformed_tag_is_drawn_as_written) {
    const char* texts[] = {
        "<color=#ff00>H</color>",
        "<color=\"#ff0000>H</color>",
        "<color=#gg0000>H</color>",
        "<colour=#ff0000>H</colour>",
        "</color>H",
        "<color=#ff0000 H",
        "<color=>H",
    };
    for (const char* text : texts) {
        text_style rich = style_of(text);
        text_style as_written = rich;
        // With rich text off the tag is certainly drawn as characters, which makes this the
        // reference image.
        as_written.rich_text = false;
        text_image image = rasterer.raster(rich);
        // More than three letters wide means the tag's own characters were drawn, not just the H.
        EXPECT_GT(image.width, width_of("H") * 3) << text;
        EXPECT_TRUE(image.pixels == rasterer.raster(as_written).pixels) << text;
        EXPECT_EQ(colours_left_to_right(image), std::vector<glm::ivec3>{glm::ivec3(255)}) << text;
    }
}

TEST_F(text_rastering, a_character_the_font_lacks_draws_as_a_box) {
    const std::string lacking = "\ue000";  // a private-use character no font has
    // The character occurs twice in the input but is expected once in the answer.
    EXPECT_EQ(rasterer.missing_glyphs("a" + lacking + "b" + lacking), std::u32string(U"\ue000"));
    text_style s = style_of(lacking);
    s.font_size = 40;
    text_image box = rasterer.raster(s);
    ASSERT_FALSE(box.empty());
    // Ink on a closed outline around an empty middle: every row and column through the middle
    // crosses the outline on both sides of it.
    int left = box.width, right = -1, top = box.height, bottom = -1;
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x)
            if (alpha_at(box, x, y) > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // At least 9 pixels between the edges leaves the loops below, which stop 3 short of each
    // corner, something to check.
    ASSERT_GT(right - left, 8);
    ASSERT_GT(bottom - top, 8);
    const int mid_x = (left + right) / 2;
    const int mid_y = (top + bottom) / 2;
    // Exactly clear in the middle: a filled block would pass the outline checks but not this one.
    EXPECT_EQ(alpha_at(box, mid_x, mid_y), 0);
    for (int x = left + 3; x <= right - 3; ++x) {
        EXPECT_GT(alpha_at(box, x, top), 128) << x;
        EXPECT_GT(alpha_at(box, x, bottom), 128) << x;
    }
    for (int y = top + 3; y <= bottom - 3; ++y) {
        EXPECT_GT(alpha_at(box, left, y), 128) << y;
        EXPECT_GT(alpha_at(box, right, y), 128) << y;
    }
    // In a line it takes room like any character.
    EXPECT_GT(width_of("a" + lacking + "b"), width_of("ab"));
}

TEST_F(text_rastering, an_empty_text_draws_nothing_and_reports_nothing) {
    const char* texts[] = {"", "<color=#ff0000></color>", "   ", "\n"};
    for (const char* text : texts) {
        // A new capture for each text, so an entry can be put down to the text that caused it.
        engine::log::capture log;
        text_image image = rasterer.raster(style_of(text));
        EXPECT_TRUE(image.empty()) << text;
        EXPECT_TRUE(image.pixels.empty()) << text;
        EXPECT_TRUE(log.entries().empty()) << text;
    }
}

TEST_F(text_rastering, a_font_size_below_one_draws_nothing_and_is_reported_once) {
    engine::log::capture log;
    text_style s = style_of("ab");
    s.font_size = 0;
    EXPECT_TRUE(rasterer.raster(s).empty());
    EXPECT_TRUE(rasterer.raster(s).empty());
    EXPECT_EQ(rasterer.measure(s), glm::ivec2(0));
    // Two drawings and a measurement at the same bad size leave a single line.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"text: font size 0 cannot be drawn"});
}

TEST_F(text_rastering, an_image_over_the_size_limit_is_cut_and_reported_once) {
    engine::log::capture log;
    // The limit applies to both sides, so the image holds 30 * 30 * 4 = 3600 bytes. GoogleTest
    // builds a new fixture for each test, so the limit does not reach the others.
    rasterer.set_max_side(30);
    text_style s = style_of("Your bag is full\nYour bag is full");
    text_image image = rasterer.raster(s);
    EXPECT_EQ(image.width, 30);
    EXPECT_EQ(image.height, 30);
    EXPECT_EQ(image.pixels.size(), 30u * 30u * 4u);
    // Drawn again only to show that the message is not repeated.
    rasterer.raster(s);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.contains("is cut to 30 pixels a side"));
}

TEST(text_rasterer_without_its_font, reports_the_path_once_and_draws_nothing) {
    // Must exist before the rasterer, so that an error logged during its construction is caught
    // too.
    engine::log::capture log;
    engine::text_rasterer rasterer("/nonexistent/fonts/missing.ttc");
    EXPECT_FALSE(rasterer.loaded());
    text_style s = style_of("Your bag is full");
    EXPECT_TRUE(rasterer.raster(s).empty());
    EXPECT_EQ(rasterer.measure(s), glm::ivec2(0));
    // With no font loaded, each character asked about counts as missing.
    EXPECT_EQ(rasterer.missing_glyphs("ab"), std::u32string(U"ab"));
    // Stops the test unless there is exactly one entry, since the lines below read the first.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].lvl, engine::log::level::error);
    EXPECT_NE(log.entries()[0].text.find("'/nonexistent/fonts/missing.ttc'"), std::string::npos);
}

}  // namespace
