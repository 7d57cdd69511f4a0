/*
 * Runs the rich text reader over a table of strings and compares the spans it returns, in reading
 * order. A span is a piece of text with a flag for whether a tag coloured it, and the colour. The
 * rows cover well-formed tags, nesting, and malformed tags, which must come back as plain text
 * with no character lost.
 */
#include "engine/text/rich_text_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::text_span;

// Untagged text is expected with the flag off and white as its colour.
text_span plain(std::string text) { return {std::move(text), false, glm::vec4(1.0f)}; }
text_span colored(std::string text, glm::vec4 color) { return {std::move(text), true, color}; }

const glm::vec4 red{1, 0, 0, 1};
const glm::vec4 green{0, 1, 0, 1};

struct reader_case {
    const char* name;
    const char* text;
    std::vector<text_span> spans;
};

// Two hex digits make one channel, divided by 255: 80 is 128, so it gives 128/255. Neighbouring
// spans of one colour must be joined, which is why the plain "a" and "b" around an empty tag come
// back as one "ab". A malformed tag does not stop the reading: a good tag after it still colours
// its text.
const reader_case reader_cases[] = {
    {"no tags", "Your bag is full", {plain("Your bag is full")}},
    {"empty", "", {}},
    {"quoted", "a<color=\"#ff0000\">b</color>c", {plain("a"), colored("b", red), plain("c")}},
    {"unquoted", "<color=#00ff00>b</color>", {colored("b", green)}},
    {"upper case digits", "<color=#00FF00>b</color>", {colored("b", green)}},
    {"eight digits: the last two are alpha",
     "<color=#ff000080>b</color>",
     {colored("b", {1, 0, 0, 128.0f / 255.0f})}},
    {"nested tags colour inside out",
     "<color=#ff0000>a<color=#00ff00>b</color>c</color>",
     {colored("a", red), colored("b", green), colored("c", red)}},
    {"an unclosed tag colours to the end", "a<color=#ff0000>bc", {plain("a"), colored("bc", red)}},
    {"an empty tag leaves nothing", "a<color=#ff0000></color>b", {plain("ab")}},
    {"same colour next to each other merges",
     "<color=#ff0000>a</color><color=#ff0000>b</color>",
     {colored("ab", red)}},
    {"a close with nothing open is text", "</color>a", {plain("</color>a")}},
    {"five digits are text", "<color=#ff000>a</color>", {plain("<color=#ff000>a</color>")}},
    {"seven digits are text", "<color=#ff00000>a</color>", {plain("<color=#ff00000>a</color>")}},
    {"not hex is text", "<color=#gg0000>a", {plain("<color=#gg0000>a")}},
    {"no hash is text", "<color=ff0000>a", {plain("<color=ff0000>a")}},
    {"an unbalanced quote is text", "<color=\"#ff0000>a", {plain("<color=\"#ff0000>a")}},
    {"no closing bracket is text", "<color=#ff0000 a", {plain("<color=#ff0000 a")}},
    {"an empty value is text", "<color=>a", {plain("<color=>a")}},
    {"another tag name is text", "<b>a</b>", {plain("<b>a</b>")}},
    {"a bad tag before a good one",
     "<color=#f>a<color=#ff0000>b</color>",
     {plain("<color=#f>a"), colored("b", red)}},
    {"text around a lone bracket", "1 < 2 > 0", {plain("1 < 2 > 0")}},
    {"UTF-8 inside a tag",
     "<color=\"#F1EC80\">背包已满</color>",
     {colored("背包已满", {241.0f / 255.0f, 236.0f / 255.0f, 128.0f / 255.0f, 1.0f})}},
};

TEST(rich_text_reader, reads_colour_tags_and_leaves_anything_else_as_text) {
    for (const reader_case& c : reader_cases) {
        // The row's name is printed on failure, and the remaining rows still run.
        EXPECT_EQ(engine::read_rich_text(c.text), c.spans) << c.name;
    }
}

}  // namespace
