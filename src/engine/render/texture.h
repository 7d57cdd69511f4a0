#pragma once
// A picture made at run time (a map drawn from the game's state): RGBA pixels that code sets
// one by one, then hands over with apply(); a window backend uploads it again only after an
// apply, and draws it without smoothing (each pixel a sharp square). Pixel coordinates count from
// the lower-left corner.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/render/png_image.h"

namespace engine {

class texture {
public:
    // Sides below 1 are taken as 1; above max_texture_side as that. All pixels transparent black.
    texture(int width, int height);

    int width() const { return m_pixels.width; }
    int height() const { return m_pixels.height; }
    // Colour channels 0 to 1 (clamped); a pixel outside the texture is ignored / reads as zero.
    void set_pixel(int x, int y, glm::vec4 color);
    glm::vec4 get_pixel(int x, int y) const;
    // What was set becomes what is drawn.
    void apply() { ++m_version; }

    // The pixels as uploaded (rows from the top), the number of applies so far, and an id no
    // other texture of the run shares.
    const rgba_image& pixels() const { return m_pixels; }
    std::uint64_t version() const { return m_version; }
    std::uint64_t id() const { return m_id; }

private:
    std::size_t offset(int x, int y) const;

    rgba_image m_pixels;
    std::uint64_t m_version = 0;
    std::uint64_t m_id;
};

}  // namespace engine
