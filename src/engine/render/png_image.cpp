/*
 * Decodes PNG bytes into four-channel pixels in steps that go from cheap to costly: signature,
 * size from the header, then the full decode. stb_image reads other formats too, so the signature
 * check is what limits input to PNG.
 */
#include "engine/render/png_image.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {

namespace {
constexpr unsigned char png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
}

bool decode_png(std::string_view bytes, rgba_image& out, std::string& why) {
    // Cleared first, so each early return leaves it empty.
    out = {};
    if (bytes.size() < sizeof png_signature || std::memcmp(bytes.data(), png_signature, sizeof png_signature) != 0) {
        why = "not a PNG file";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // stb_image takes the length as an int, so longer input is clamped.
    const int length = static_cast<int>(std::min<std::size_t>(bytes.size(), 0x7fffffff));
    int w = 0, h = 0, channels = 0;
    // The size is read from the header first, so a huge image is refused before it is decoded.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        why = std::string("damaged PNG: ") + stbi_failure_reason();
        return false;
    }
    if (w > max_texture_side || h > max_texture_side) {
        why = std::to_string(w) + "x" + std::to_string(h) + " is larger than " +
              std::to_string(max_texture_side) + " a side";
        return false;
    }
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(data, length, &w, &h, &channels, 4),
                                                     stbi_image_free);
    if (!pixels) {
        why = std::string("damaged PNG: ") + stbi_failure_reason();
        return false;
    }
    out.width = w;
    out.height = h;
    // The cast makes the product a size_t; the largest image takes 4096 * 4096 * 4 = 67108864
    // bytes.
    out.pixels.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(w) * h * 4);
    return true;
}

}  // namespace engine
