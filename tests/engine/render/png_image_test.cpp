// The PNG gate for textures: only real PNGs within the side limit decode.
#include "engine/render/png_image.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

namespace {

// Fills every channel, alpha included, with 200. PNG is lossless, so a decoded image can be
// checked against that one value. The picture is encoded in memory: the writer passes its bytes to
// the callback, which appends them to the string behind context.
std::string png_of(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 200);
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

// A header that claims a size; no pixel data follows, so only the size check can refuse it first.
std::string png_header_claiming(std::uint32_t width, std::uint32_t height) {
    std::string png = png_of(1, 1);
    for (int i = 0; i < 4; ++i) {
        // In a PNG the width sits at bytes 16 to 19 and the height at 20 to 23, high byte first.
        // For 4097 (0x1001) the loop writes 00 00 10 01.
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return png;
}

TEST(png_image, only_a_png_within_the_limit_decodes) {
    struct gate_case {
        const char* what;
        std::string bytes;
        std::string refusal;  // empty: decodes
    };
    std::string cut = png_of(8, 8);
    // The front half still begins with the PNG signature, so this case has to be refused as
    // damaged and not as some other format.
    cut.resize(cut.size() / 2);
    const std::vector<gate_case> cases = {
        {"a small PNG", png_of(3, 2), ""},
        {"exactly the limit wide", png_of(4096, 1), ""},
        {"a GIF", "GIF89a\x01\x00\x01\x00", "not a PNG file"},
        {"nothing", "", "not a PNG file"},
        {"wider than the limit", png_header_claiming(4097, 1), "4097x1 is larger than 4096 a side"},
        {"taller than the limit", png_header_claiming(1, 5000), "1x5000 is larger than 4096 a side"},
        {"cut short", cut, "damaged PNG"},
    };
    for (const gate_case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::rgba_image image;
        std::string why;
        const bool ok = engine::decode_png(c.bytes, image, why);
        EXPECT_EQ(ok, c.refusal.empty()) << why;
        if (ok) {
            // Four bytes a pixel: the 3x2 picture must give 24 bytes, the 4096x1 one 16384.
            EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height * 4);
            EXPECT_EQ(image.pixels[0], 200);
        } else {
            EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
            // A refusal must leave the caller's image without pixels, even when decoding had
            // already begun, as with the cut file.
            EXPECT_TRUE(image.pixels.empty());
        }
    }
}

}  // namespace
