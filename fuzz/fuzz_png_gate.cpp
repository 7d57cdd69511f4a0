// Bytes read as a downloaded texture: anything that is no PNG, damaged or larger than the limit
// a side is refused with a reason, never a crash; what passes decodes to its full size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/png_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::rgba_image image;
    std::string why;
    const bool ok = engine::decode_png(std::string_view(reinterpret_cast<const char*>(data), size), image, why);
    if (ok != why.empty()) std::abort();
    if (ok && (image.width > engine::max_texture_side || image.height > engine::max_texture_side ||
               image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4))
        std::abort();
    if (!ok && !image.pixels.empty()) std::abort();
    return 0;
}
