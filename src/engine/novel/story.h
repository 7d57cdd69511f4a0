#pragma once
// A story: a text file of statements, one a line, read whole and checked before it plays.
//   # a comment
//   @label
//   speaker: text                 a print (no speaker: ": text")
//   > text -> label               a choice; adjacent choices make one menu; without "-> label"
//                                 the story goes on after the menu
//   -> label                      a jump
//   Word name=value name="a b"    a command; its first parameter may drop its name
// Words are registered in the story word table with their parameters (stories and action scripts
// share the operand kinds). The host names the words that print lines and choices become.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/word_operands.h"
#include "engine/core/word_table.h"

namespace engine::novel {

struct story_call;
// Runs a command; null for a word whose running the player does not know yet.
using story_handler = void (*)(story_call& call);

struct story_word {
    std::vector<operand> params;
    story_handler run = nullptr;
};
using story_words = word_table<story_word>;
using register_story_words = register_words<story_word>;

// The words of the built-in statements.
inline constexpr std::string_view print_word = "print";    // text, speaker
inline constexpr std::string_view choice_word = "choice";  // text, Path
inline constexpr std::string_view wait_word = "wait";      // time: seconds, at least 0
inline constexpr std::string_view stop_word = "stop";
inline constexpr std::string_view goto_word = "goto";      // Path

// The words print lines and choice lines become; a host word must take the same parameters.
struct story_dialect {
    std::string print = std::string(print_word);
    std::string choice = std::string(choice_word);
};

struct story_statement {
    std::string word_name;
    const story_word* word = nullptr;
    // One value per parameter of the word, in its order: what the line gave, else the default.
    std::vector<operand_value> args;
    int line = 0;

    // The value of the parameter named so; null when the word has none of that name.
    const operand_value* arg(std::string_view name) const;
};

struct story_script {
    std::string name;
    std::vector<story_statement> statements;
    std::map<std::string, std::size_t, std::less<>> labels;  // label -> index of its next statement
};

// Fills `out` with the word's statement from the parameters a line or the code gives (name, text;
// an empty name is the first parameter); false with the reason in `why`.
bool bind_statement(const std::string& word_name, const std::vector<std::pair<std::string, std::string>>& given,
                    int line, story_statement& out, std::string& why);

// Whether a statement shows a choice (the built-in one or the host's).
bool is_choice(const story_statement& st, const story_dialect& dialect);

// Refused above this size, whole.
inline constexpr std::size_t max_story_bytes = 256 * 1024;

// Reads the text of "story/<name>.txt"; none with "story/<name>.txt:<line>: <reason>" in `error`
// when any line is wrong: nothing of a bad story plays.
std::optional<story_script> read_story(std::string_view name, std::string_view text, const story_dialect& dialect,
                                       std::string& error);

}  // namespace engine::novel
