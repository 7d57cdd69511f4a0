#pragma once
// PNG textures as a window backend uploads them. Downloaded packs may hold anything, so only a
// real PNG (by its signature) within max_texture_side a side is decoded.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

constexpr int max_texture_side = 4096;

// Eight bits a channel, red first, rows from the top.
struct rgba_image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// False with the reason when the bytes are no PNG, are damaged or are larger than
// max_texture_side a side; `out` is left empty then.
bool decode_png(std::string_view bytes, rgba_image& out, std::string& why);

}  // namespace engine
