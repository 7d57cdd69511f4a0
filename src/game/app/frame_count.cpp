#include "game/app/frame_count.h"

#include <algorithm>

namespace game {

bool parse_frame_count(std::string_view text, long& frames, std::string& error) {
    const bool digits =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    long value = 0;
    // Stops before the value could pass the maximum, so no length of text overflows it.
    for (std::size_t i = 0; digits && i < text.size() && value <= max_frame_count; ++i)
        value = value * 10 + (text[i] - '0');
    if (!digits || value > max_frame_count) {
        error = "--frames: expected a whole number of frames from 0 to " + std::to_string(max_frame_count) +
                ", got '" + std::string(text.substr(0, 40)) + (text.size() > 40 ? "...'" : "'");
        return false;
    }
    frames = value;
    return true;
}

}  // namespace game
