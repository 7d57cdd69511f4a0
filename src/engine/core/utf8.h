#pragma once
// UTF-8 to code points and back.
#include <string>
#include <string_view>

namespace engine {

// The code points of `s`; a byte that does not start a valid sequence (overlong, a surrogate,
// past U+10FFFF, cut short) reads as U+FFFD and decoding goes on at the next byte.
std::u32string decode_utf8(std::string_view s);
// Appends `c` as UTF-8.
void append_utf8(std::string& out, char32_t c);

}  // namespace engine
