/*
 * Checks an operand's text against its kind and range, and stores booleans and both number kinds
 * as a double.
 */
#include "engine/core/word_operands.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/assets/content_text.h"

namespace engine {

namespace {

bool same_letters(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts matter because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool read_operand(const operand& o, std::string_view text, operand_value& out, std::string& error) {
    // The text is stored before any check, so it is filled in even when the read fails.
    out.text = std::string(text);
    switch (o.kind) {
        case operand_kind::text:
            return true;
        case operand_kind::boolean:
            if (same_letters(text, "true") || same_letters(text, "false")) {
                out.number = same_letters(text, "true") ? 1.0 : 0.0;
                return true;
            }
            error = "expected true or false";
            return false;
        case operand_kind::number:
            return parse_number<double>(text, o.min, o.max, out.number, error);
        case operand_kind::whole: {
            std::int64_t v = 0;
            // The default limits are those of double, too large to convert to a 64-bit integer, so
            // they are narrowed to the 32-bit range first.
            const auto low = static_cast<std::int64_t>(std::max(o.min, -2147483648.0));
            const auto high = static_cast<std::int64_t>(std::min(o.max, 2147483647.0));
            if (!parse_number<std::int64_t>(text, low, high, v, error)) return false;
            out.number = static_cast<double>(v);
            return true;
        }
    }
    return false;
}

}  // namespace engine
