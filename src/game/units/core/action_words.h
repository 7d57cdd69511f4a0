#pragma once
// The words of the action scripts. Each family registers its words once, in its own file, with
// the operands a description gives each word and the handler that runs it:
//   static const register_action_words words{
//       {"shield", {{operands::v_number(0)}, [](unit_ex& u, const s_action& a, s_action_set&) {...}}}};
// The description reader resolves every command to its word when it reads the file and checks
// the operands there, so a misspelt word or a bad number is reported with its file and line, and
// running a command is a lookup.
#include <limits>
#include <vector>

#include "engine/core/word_table.h"

namespace game {

class unit_ex;
struct s_action;
struct s_action_set;

enum class operand_kind { text, number, whole };

// One operand as a description writes it. A value operand ("v0", "v1", ...) stays text in the
// command's value list and, when present, must parse as its kind: the scripts' rule that a
// missing operand makes the command do nothing still holds. A named operand is parsed into the
// names, numbers or integers list; it is required unless it is optional or has a default.
struct operand {
    const char* attribute = "";
    int value_index = -1;  // n for "vn"; -1 for a named attribute
    operand_kind kind = operand_kind::text;
    bool optional = false;
    bool has_default = false;
    float fallback = 0.0f;
    // Accepted range of a number or whole number, both ends included.
    double min = std::numeric_limits<double>::lowest();
    double max = std::numeric_limits<double>::max();

    bool is_value() const { return value_index >= 0; }
};

namespace operands {

constexpr operand name(const char* attribute) { return {attribute}; }
constexpr operand number(const char* attribute) { return {attribute, -1, operand_kind::number}; }
constexpr operand whole(const char* attribute) { return {attribute, -1, operand_kind::whole}; }
constexpr operand v_text(int index) { return {"", index, operand_kind::text}; }
constexpr operand v_number(int index) { return {"", index, operand_kind::number}; }
constexpr operand v_whole(int index) { return {"", index, operand_kind::whole}; }
constexpr operand optional(operand o) {
    o.optional = true;
    return o;
}
constexpr operand or_default(operand o, float fallback) {
    o.has_default = true;
    o.fallback = fallback;
    return o;
}
constexpr operand within(operand o, double min, double max) {
    o.min = min;
    o.max = max;
    return o;
}

}  // namespace operands

using action_handler = void (*)(unit_ex& unit, const s_action& command, s_action_set& set);

struct action_word {
    std::vector<operand> operands;
    action_handler run = nullptr;  // null: read by descriptions, without effect when run
};

using action_words = engine::word_table<action_word>;
using register_action_words = engine::register_words<action_word>;

}  // namespace game
