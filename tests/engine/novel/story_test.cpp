// Reading stories: what each line becomes, and every way a story is refused whole.
#include "engine/novel/story.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::novel::read_story;
using engine::novel::story_dialect;
using engine::novel::story_script;
namespace ops = engine::operands;

// Host words as a game registers them.
const engine::novel::register_story_words host_words{
    {"TestPrint", {{ops::name("text"), ops::optional(ops::name("speaker"))}}},
    {"TestChoice", {{ops::name("text"), ops::optional(ops::name("Path"))}}},
    {"TestSwitch", {{ops::or_default(ops::boolean("ResetState"), 1.0f), ops::or_default(ops::boolean("WaitUI"), 0.0f)}}},
    {"TestShow", {{ops::name("name"), ops::or_default(ops::whole("index"), 0.0f)}}},
};

// A refused story is recorded as a failure, but the test goes on with an empty script, so callers
// assert the statement count before they index into it.
story_script read_ok(const std::string& text, const story_dialect& dialect = {}) {
    std::string error;
    auto s = read_story("test", text, dialect, error);
    EXPECT_TRUE(s) << error;
    return s ? *s : story_script{};
}

TEST(story_reading, each_line_becomes_its_statement) {
    // Line ends are mixed here: LF, CRLF after @start and a lone CR after @who. Each must count as
    // one line end, or the line numbers checked below would shift.
    const story_script s = read_ok(
        "# the opening\n"
        "@start\r\n"
        "Old man: Wake up, \"child\".\n"
        ": a voice without a speaker\n"
        "> Who are you? -> who\n"
        "> Leave\n"
        "wait 0.5\n"
        "TestSwitch WaitUI=TRUE\n"
        "TestShow name=\"ui warehouse\" index=2\n"
        "-> start\n"
        "@who\r"
        "stop\n");
    // Twelve lines less one comment and two labels leave nine statements. The test has to stop
    // here on a mismatch, since the checks below index up to 8.
    ASSERT_EQ(s.statements.size(), 9u);
    EXPECT_EQ(s.labels.at("start"), 0u);
    // A label takes no slot itself and holds the index of the statement after it: "-> start" is
    // statement 7, so who points at "stop", number 8.
    EXPECT_EQ(s.labels.at("who"), 8u);
    const auto& say = s.statements[0];
    EXPECT_EQ(say.word_name, "print");
    EXPECT_EQ(say.arg("speaker")->text, "Old man");
    EXPECT_EQ(say.arg("text")->text, "Wake up, \"child\".");
    EXPECT_EQ(say.line, 3);
    // The leading colon still yields a speaker argument, with empty text; it must exist because
    // the result of arg is dereferenced.
    EXPECT_EQ(s.statements[1].arg("speaker")->text, "");
    EXPECT_EQ(s.statements[2].word_name, "choice");
    EXPECT_EQ(s.statements[2].arg("Path")->text, "who");
    EXPECT_EQ(s.statements[3].arg("Path")->text, "") << "on after the menu";
    EXPECT_EQ(s.statements[4].arg("time")->number, 0.5) << "the first parameter without its name";
    // The line sets only WaitUI, so ResetState comes from the 1.0 registered with or_default,
    // while the written TRUE, in capitals, overrides WaitUI's registered 0.0.
    EXPECT_EQ(s.statements[5].arg("ResetState")->number, 1.0) << "its default";
    EXPECT_EQ(s.statements[5].arg("WaitUI")->number, 1.0);
    EXPECT_EQ(s.statements[6].arg("name")->text, "ui warehouse");
    EXPECT_EQ(s.statements[6].arg("index")->number, 2.0);
    EXPECT_EQ(s.statements[7].word_name, "goto");
    EXPECT_EQ(s.statements[8].line, 12) << "a lone CR ends a line too";
}

TEST(story_reading, the_host_names_the_print_and_choice_words) {
    // The dialect decides which word a spoken line or a choice becomes. Both host words declare
    // speaker or Path as optional, so "yes" without a target is still a complete statement.
    const story_script s = read_ok("A: hello\n> yes\n", story_dialect{"TestPrint", "TestChoice"});
    ASSERT_EQ(s.statements.size(), 2u);
    EXPECT_EQ(s.statements[0].word_name, "TestPrint");
    EXPECT_EQ(s.statements[1].word_name, "TestChoice");
}

TEST(story_reading, a_bad_line_refuses_the_whole_story_naming_file_and_line) {
    struct refusal {
        const char* text;
        const char* error;
    };
    // Only the first row names its type: the list's element type is deduced from it, and the later
    // braced rows convert to it.
    for (const refusal r : {
             refusal{"stop\nNoSuchWord\n", "story/test.txt:2: unknown word 'NoSuchWord'"},
             {"TestShow name=a colour=red", "story/test.txt:1: TestShow has no parameter 'colour'"},
             {"TestShow name=a name=b", "story/test.txt:1: the parameter 'name' twice"},
             {"TestShow index=1", "story/test.txt:1: TestShow lacks its parameter 'name'"},
             {"TestShow a b", "story/test.txt:1: only the first parameter of TestShow may drop its name"},
             {"stop now", "story/test.txt:1: stop takes no parameters"},
             {"wait -1", "story/test.txt:1: parameter 'time' of wait: expected a number from 0 to 1e+09, not '-1'"},
             {"wait soon", "story/test.txt:1: parameter 'time' of wait: expected a number, not 'soon'"},
             {"TestSwitch WaitUI=yes", "story/test.txt:1: parameter 'WaitUI' of TestSwitch: expected true or false, not 'yes'"},
             {"TestShow name=a index=1.5", "story/test.txt:1: parameter 'index' of TestShow: expected a whole number"},
             {"@a\n@a\n", "story/test.txt:2: the label 'a' twice"},
             {"@\n", "story/test.txt:1: a label without a name"},
             {"@two words", "story/test.txt:1: a label is one word: 'two words'"},
             {"stop\n-> nowhere\n", "story/test.txt:2: no label 'nowhere'"},
             {"> go -> away", "story/test.txt:1: no label 'away'"},
             {"> -> a\n@a", "story/test.txt:1: a choice without text"},
             {"TestShow name=\"open", "story/test.txt:1: unclosed quote"},
             {"TestShow name=\"a\"b", "story/test.txt:1: expected a space after 'a'"},
             {"!!!", "story/test.txt:1: not a statement: '!!!'"},
         }) {
        SCOPED_TRACE(r.text);
        std::string error;
        EXPECT_FALSE(read_story("test", r.text, {}, error));
        // The expected text is compared as a prefix, so a message may carry further detail after
        // it; a shorter message still fails.
        EXPECT_EQ(error.substr(0, std::string(r.error).size()), r.error) << error;
    }
}

TEST(story_reading, a_story_over_256_kib_is_refused) {
    std::string error;
    // One long run of '#' is a single comment line, which leaves the size as the only ground for
    // refusal.
    const std::string big(engine::novel::max_story_bytes + 1, '#');
    EXPECT_FALSE(read_story("big", big, {}, error));
    EXPECT_EQ(error, "story/big.txt:1: over 256 KiB");
    // The limit is inclusive: exactly max_story_bytes passes and one byte more does not.
    EXPECT_TRUE(read_story("fits", std::string(engine::novel::max_story_bytes, '#'), {}, error)) << error;
}

}  // namespace
