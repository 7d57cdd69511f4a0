#pragma once
// Lays out and rasters a text label into an RGBA8 image, headless: one font file, any size.
// Lines break at '\n' and, when wrapping, at the rect's width: after a space, between CJK
// characters, or inside a word wider than the line. A no-break space (U+00A0) never breaks.
// A character the font lacks draws as a box; colour tags are read as rich_text.h says.
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text.h"

namespace engine {

// The font every text is drawn with; it covers English, Simplified and Traditional Chinese.
inline constexpr const char* default_font_path = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// What a text widget shows, with the size of its rect in pixels and whether it wraps.
struct text_style {
    std::string text;
    int font_size = 14;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    text_alignment alignment = text_alignment::upper_left;
    glm::ivec2 rect_size{0};
    bool wrap = false;
    bool rich_text = true;  // false: tags are drawn as written

    // The style of `widget` in a rect of `rect_size` pixels.
    static text_style of(const engine::text& widget, glm::ivec2 rect_size, bool wrap);
    friend bool operator==(const text_style&, const text_style&) = default;
};

// Laid-out lines as pixels: straight (not premultiplied) RGBA8, rows from the top, with
// `offset` the image's top-left corner from the rect's top-left corner (x right, y down; it
// is negative where the text overflows the rect). Empty (0 x 0) when nothing is drawn.
struct text_image {
    int width = 0;
    int height = 0;
    glm::ivec2 offset{0};
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    bool empty() const { return width == 0 || height == 0; }
};

class text_rasterer {
public:
    // Opens the font file; when it cannot, logs one error naming the path and draws nothing.
    explicit text_rasterer(std::string font_path = default_font_path);
    ~text_rasterer();
    text_rasterer(const text_rasterer&) = delete;
    text_rasterer& operator=(const text_rasterer&) = delete;

    // False when the font file could not be opened.
    bool loaded() const;
    // Width and height in pixels of the laid-out lines (tags read, trailing spaces left out);
    // (0, 0) for an empty text, a size below 1 or no font.
    glm::ivec2 measure(const text_style& style);
    // The laid-out lines in their colours, placed in the rect by the alignment.
    text_image raster(const text_style& style);
    // The characters of a UTF-8 text that the font has no glyph for, in order, each once;
    // every character when no font is loaded.
    std::u32string missing_glyphs(std::string_view utf8);
    // The largest width and height of an image (the drawing side's texture limit); a larger
    // one is cut to it, logged once.
    void set_max_side(int pixels) { m_max_side = pixels; }

private:
    struct font_face;
    // The font at `size` pixels, opened on first use; null (logged) when it cannot be.
    font_face* face(int size);

    std::string m_font_path;
    bool m_started = false;  // the font library
    bool m_loaded = false;
    int m_max_side = 16384;
    bool m_cut_logged = false;
    std::map<int, std::unique_ptr<font_face>> m_faces;
};

}  // namespace engine
