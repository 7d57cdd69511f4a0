/*
 * Converts UTF-8 to code points and back. The decoder works out a sequence's length from its lead
 * byte, gathers six bits from each following byte, and accepts the result only after checking its
 * range.
 */
#include "engine/core/utf8.h"

namespace engine {

std::u32string decode_utf8(std::string_view s) {
    constexpr char32_t replacement_char = 0xFFFD;
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        auto byte = static_cast<unsigned char>(s[i]);
        // Counts the bytes that follow the lead byte; -1 marks a byte that cannot start a
        // sequence, such as a stray 0x80.
        int extra = byte < 0x80           ? 0
                    : (byte >> 5) == 0x6  ? 1
                    : (byte >> 4) == 0xE  ? 2
                    : (byte >> 3) == 0x1E ? 3
                                          : -1;
        char32_t c = extra == 0 ? byte : extra == 1 ? byte & 0x1F : extra == 2 ? byte & 0x0F : byte & 0x07;
        // Checked before the loop, so it never reads past the end of a sequence cut short.
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; valid && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            // For E2 82 AC, c goes from 0x2 to 0x82 to 0x20AC.
            c = (c << 6) | (next & 0x3F);
        }
        static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the two-byte minimum of 0x80, so it gives two replacement
        // characters, one per byte.
        if (valid && (c < smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
        if (!valid) {
            out.push_back(replacement_char);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace engine
