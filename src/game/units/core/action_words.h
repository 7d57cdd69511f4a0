#pragma once
// The words of the action scripts. Each family registers its words once, in its own file, with
// the operands a description gives each word and the handler that runs it:
//   static const register_action_words words{
//       {"shield", {{operands::v_number(0)}, [](unit_ex& u, const s_action& a, s_action_set&) {...}}}};
// The description reader resolves every command to its word when it reads the file and checks
// the operands there, so a misspelt word or a bad number is reported with its file and line, and
// running a command is a lookup.
#include <vector>

#include "engine/core/word_operands.h"
#include "engine/core/word_table.h"

namespace game {

class unit_ex;
struct s_action;
struct s_action_set;

// The action scripts speak in the engine's operands.
using engine::operand;
using engine::operand_kind;

namespace operands {
using engine::operands::name;
using engine::operands::number;
using engine::operands::optional;
using engine::operands::or_default;
using engine::operands::v_number;
using engine::operands::v_text;
using engine::operands::v_whole;
using engine::operands::whole;
using engine::operands::within;
}  // namespace operands

using action_handler = void (*)(unit_ex& unit, const s_action& command, s_action_set& set);

struct action_word {
    std::vector<operand> operands;
    action_handler run = nullptr;  // null: read by descriptions, without effect when run
};

using action_words = engine::word_table<action_word>;
using register_action_words = engine::register_words<action_word>;

}  // namespace game
