#include "engine/assets/content_text.h"

#include <algorithm>

namespace engine {

int count_line_breaks(std::string_view text) {
    int breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++breaks;
        } else if (text[i] == '\r') {
            ++breaks;
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return breaks;
}

int line_at(std::string_view text, std::size_t offset) {
    return 1 + count_line_breaks(text.substr(0, std::min(offset, text.size())));
}

}  // namespace engine
