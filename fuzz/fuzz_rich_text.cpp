// A label's text as a download may carry it: the colour tags read, then the text laid out in a
// narrow rect, wrapping. Never crashes; the tags only ever take text away.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text/rich_text_reader.h"
#include "engine/text/text_rasterer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t kept = 0;
    for (const engine::text_span& span : engine::read_rich_text(text)) {
        if (span.text.empty()) std::abort();
        kept += span.text.size();
    }
    if (kept > size) std::abort();

    static engine::text_rasterer rasterer;
    engine::text_style style;
    style.text = std::string(text);
    style.font_size = 12;
    style.rect_size = {60, 40};
    style.wrap = true;
    rasterer.measure(style);
    return 0;
}
