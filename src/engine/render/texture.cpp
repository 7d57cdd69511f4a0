/*
 * Holds the pixels as four bytes each in rows from the top, while callers count y from the bottom.
 * offset does the flip without checking its input, so set_pixel and get_pixel test the range
 * before they call it.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

std::uint64_t next_texture_id() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

texture::texture(int width, int height) : m_id(next_texture_id()) {
    m_pixels.width = std::clamp(width, 1, max_texture_side);
    m_pixels.height = std::clamp(height, 1, max_texture_side);
    m_pixels.pixels.assign(static_cast<std::size_t>(m_pixels.width) * m_pixels.height * 4, 0);
}

std::size_t texture::offset(int x, int y) const {
    // In a texture 4 wide and 3 high, pixel (1, 0) lies in row 2, at byte (2 * 4 + 1) * 4 = 36.
    const int row = m_pixels.height - 1 - y;
    return (static_cast<std::size_t>(row) * m_pixels.width + x) * 4;
}

void texture::set_pixel(int x, int y, glm::vec4 color) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    const std::size_t at = offset(x, y);
    for (int c = 0; c < 4; ++c) {
        // clamp would let a NaN through, and lround has no defined result for one.
        const float v = std::isnan(color[c]) ? 0.0f : std::clamp(color[c], 0.0f, 1.0f);
        m_pixels.pixels[at + c] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
    }
}

glm::vec4 texture::get_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return glm::vec4(0.0f);
    const std::size_t at = offset(x, y);
    glm::vec4 out;
    for (int c = 0; c < 4; ++c) out[c] = m_pixels.pixels[at + c] / 255.0f;
    return out;
}

}  // namespace engine
