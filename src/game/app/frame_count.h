#pragma once
// The executable's "--frames N": how many frames a run lasts.
#include <string>
#include <string_view>

namespace game {

// About 19 days at 60 frames a second: longer runs are typing mistakes.
inline constexpr long max_frame_count = 100'000'000;

// Decimal digits only (no sign, no "0x", a leading zero is still decimal), at most
// `max_frame_count`. False with a one-line `error` naming the option otherwise.
bool parse_frame_count(std::string_view text, long& frames, std::string& error);

}  // namespace game
