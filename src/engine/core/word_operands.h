#pragma once
// Operands of the words of a small language (action scripts, stories): what each word takes, in
// what kind, and whether it may be left out. Readers check them when they read a file, so a bad
// value is reported with its file and line instead of doing nothing when it runs.
#include <limits>
#include <string>
#include <string_view>

namespace engine {

enum class operand_kind { text, number, whole, boolean };

// One operand. A value operand (index n, written "vn" by the action scripts) stays text and must
// parse as its kind when present; a named one is required unless it is optional or has a default.
struct operand {
    const char* attribute = "";
    int value_index = -1;  // n for a value operand; -1 for a named one
    operand_kind kind = operand_kind::text;
    bool optional = false;
    bool has_default = false;
    float fallback = 0.0f;  // the default of a number, whole number or boolean (non-zero: true)
    // Accepted range of a number or whole number, both ends included.
    double min = std::numeric_limits<double>::lowest();
    double max = std::numeric_limits<double>::max();

    bool is_value() const { return value_index >= 0; }
};

namespace operands {

constexpr operand name(const char* attribute) { return {attribute}; }
constexpr operand number(const char* attribute) { return {attribute, -1, operand_kind::number}; }
constexpr operand whole(const char* attribute) { return {attribute, -1, operand_kind::whole}; }
constexpr operand boolean(const char* attribute) { return {attribute, -1, operand_kind::boolean}; }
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

// An operand's text read as its kind.
struct operand_value {
    std::string text;
    double number = 0.0;  // numbers, whole numbers and booleans (1 or 0)
};

// Reads `text` as `o`'s kind into `out`: numbers by parse_number (finite, within the operand's
// range), booleans as "true" or "false" in any letter case. False with the reason in `error`.
bool read_operand(const operand& o, std::string_view text, operand_value& out, std::string& error);

}  // namespace engine
