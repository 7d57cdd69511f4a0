/*
 * Turns a styled label into lines of characters, then into pixels. lay_out() reads the tags, swaps
 * in boxes for lacking glyphs and lets line_breaker cut the paragraphs into lines; measure() stops
 * there, while raster() goes on to draw each line in runs of one colour and composites them into
 * the image. Both get their font from face(), which keeps one opened font per size.
 */
#include "engine/text/text_rasterer.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/text/rich_text_reader.h"

namespace engine {

// Owns one opened font. A null font marks a size that failed to open, which face() remembers.
struct text_rasterer::font_face {
    explicit font_face(TTF_Font* f) : font(f) {}
    font_face(const font_face&) = delete;
    font_face& operator=(const font_face&) = delete;
    ~font_face() {
        if (font) TTF_CloseFont(font);
    }
    TTF_Font* font;
};

namespace {

constexpr char32_t box_char = 0x25A1;  // drawn for a character the font lacks
constexpr char32_t space = 0x20;
constexpr char32_t no_break_space = 0xA0;
constexpr int probe_size = 14;  // the size the font file is checked with

bool has_glyph(TTF_Font* font, char32_t c) { return TTF_GlyphIsProvided32(font, c) != 0; }

// Chinese text has no spaces: a line may break before or after any of these.
bool breaks_around(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

struct laid_char {
    char32_t c;
    std::size_t span;
};

struct line {
    std::size_t begin;
    std::size_t end;  // trailing spaces left out
    int width;
};

// Each character's span indexes colors, and each line is a range of chars, so chars must not
// change once the lines are made.
struct layout {
    std::vector<laid_char> chars;
    std::vector<glm::vec4> colors;  // by span
    std::vector<line> lines;
    glm::ivec2 size{0};
    int line_skip = 0;
};

// Holds a reference to the characters, so it must not outlive the layout they belong to.
class line_breaker {
public:
    line_breaker(TTF_Font* font, const std::vector<laid_char>& chars) : m_font(font), m_chars(chars) {}

    // Width in pixels of the characters [begin, end).
    int width(std::size_t begin, std::size_t end) const {
        if (begin >= end) return 0;
        std::string utf8;
        for (std::size_t i = begin; i < end; ++i) append_utf8(utf8, m_chars[i].c);
        int w = 0;
        int h = 0;
        // A failed measurement counts as zero width, and raster() then skips that run.
        if (TTF_SizeUTF8(m_font, utf8.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    // Adds the lines of the paragraph [begin, end), broken at `max_width` when above 0.
    void add_paragraph(std::size_t begin, std::size_t end, int max_width, std::vector<line>& lines) const {
        // The body runs at least once, so an empty paragraph still gives a line: "a\n\nb" makes
        // three.
        std::size_t start = begin;
        do {
            std::size_t stop = max_width > 0 ? line_end(start, end, max_width) : end;
            std::size_t trimmed = stop;
            while (trimmed > start && m_chars[trimmed - 1].c == space) --trimmed;
            lines.push_back({start, trimmed, width(start, trimmed)});
            // Spaces at a wrap are swallowed, so the next line starts with a visible character;
            // those opening a paragraph stay.
            start = stop;
            while (start < end && m_chars[start].c == space) ++start;
        } while (start < end);
    }

private:
    // Where a line from `start` ends: the last break that fits, else the last character that
    // fits (a word wider than the line is broken inside), at least one character.
    std::size_t line_end(std::size_t start, std::size_t end, int max_width) const {
        // Halves the range to find how many characters fit, counting on width growing with length.
        // With 10 characters of 10 pixels and a limit of 45, it tries 5, 2, 3 and 4 and ends at
        // low = 4.
        std::size_t low = start;  // fits
        std::size_t high = end;   // first count not known to fit
        if (width(start, end) <= max_width) return end;
        while (high - low > 1) {
            std::size_t mid = low + (high - low) / 2;
            if (width(start, mid) <= max_width) {
                low = mid;
            } else {
                high = mid;
            }
        }
        // Walks back from there to a permitted break: "ab cdefghij" breaks at 3, after the space.
        // Stopping above start keeps the line from being empty.
        for (std::size_t p = low; p > start; --p) {
            if (breaks_before(p)) return p;
        }
        // When not even one character fits, low is still start; taking one anyway keeps
        // add_paragraph() from looping forever.
        return std::max(low, start + 1);
    }

    bool breaks_before(std::size_t p) const {
        char32_t before = m_chars[p - 1].c;
        char32_t after = m_chars[p].c;
        // Tested first, so a no-break space also wins over a Chinese neighbour that would allow
        // the break.
        if (before == no_break_space || after == no_break_space) return false;
        // A break before a space matters when the word fits but the space after it does not.
        return before == space || after == space || breaks_around(before) || breaks_around(after);
    }

    TTF_Font* m_font;
    const std::vector<laid_char>& m_chars;
};

// to_byte() needs values within 0..1, as a larger one would not fit its byte.
glm::vec4 clamped(glm::vec4 c) { return glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f)); }

layout lay_out(TTF_Font* font, const text_style& style) {
    layout out;
    std::vector<text_span> spans = style.rich_text
                                       ? read_rich_text(style.text)
                                       : std::vector<text_span>{{style.text, false, glm::vec4(1.0f)}};
    bool box_drawable = has_glyph(font, box_char);
    // Pushes one colour per span, so the last index in colors is the span of the characters being
    // added. A tag alpha of 0.5 under a label alpha of 0.5 gives 0.25.
    for (const text_span& span : spans) {
        // A tag's colour replaces the label's, under the label's alpha, so a fading label fades whole.
        out.colors.push_back(clamped(
            span.tagged ? glm::vec4(glm::vec3(span.color), span.color.a * style.color.a) : style.color));
        for (char32_t c : decode_utf8(span.text)) {
            // A newline is exempt, since turning it into a box would lose the line break.
            if (c != U'\n' && box_drawable && !has_glyph(font, c)) c = box_char;
            out.chars.push_back({c, out.colors.size() - 1});
        }
    }
    if (out.chars.empty()) return out;

    line_breaker breaker(font, out.chars);
    // 0 means no wrapping to add_paragraph(), so a wrapping label in a rect of zero width is not
    // wrapped either.
    int max_width = style.wrap ? style.rect_size.x : 0;
    std::size_t paragraph = 0;
    // Runs one past the last character so that the end of the text closes the last paragraph. A
    // text ending in '\n' thus gets an empty last line.
    for (std::size_t i = 0; i <= out.chars.size(); ++i) {
        if (i < out.chars.size() && out.chars[i].c != U'\n') continue;
        breaker.add_paragraph(paragraph, i, max_width, out.lines);
        paragraph = i + 1;
    }
    out.line_skip = TTF_FontLineSkip(font);
    for (const line& l : out.lines) out.size.x = std::max(out.size.x, l.width);
    out.size.y = static_cast<int>(out.lines.size()) * out.line_skip;
    return out;
}

// Where `length` pixels sit in `room` pixels: at the start, centred or at the end (0, 1, 2).
int aligned(int place, int room, int length) {
    // Negative when the length exceeds the room: 130 pixels centred in 100 start at -15.
    return place == 0 ? 0 : place == 1 ? (room - length) / 2 : room - length;
}

// The alignment's number counts along rows of three: 5 is column 2, row 1.
int column_of(text_alignment a) { return static_cast<int>(a) % 3; }
int row_of(text_alignment a) { return static_cast<int>(a) / 3; }

std::uint8_t to_byte(float unit) { return static_cast<std::uint8_t>(unit * 255.0f + 0.5f); }

// Draws white glyph coverage from `surface` at (x, y) of `image` in `color`.
void composite(const SDL_Surface& surface, int x, int y, glm::vec4 color, text_image& image) {
    // Both loops clip to the surface and to the image, which may have been cut smaller than the
    // text.
    for (int row = std::max(0, -y); row < surface.h && y + row < image.height; ++row) {
        // Rows are stepped by pitch, in bytes, because a surface row may be padded beyond its
        // width.
        const auto* source =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                   static_cast<std::ptrdiff_t>(row) * surface.pitch);
        for (int column = std::max(0, -x); column < surface.w && x + column < image.width; ++column) {
            // The blended surface holds 32-bit ARGB pixels; the top byte is the glyph's coverage,
            // and the white below it is ignored.
            float coverage = static_cast<float>(source[column] >> 24) / 255.0f;
            std::uint8_t alpha = to_byte(coverage * color.a);
            std::uint8_t* pixel =
                &image.pixels[(static_cast<std::size_t>(y + row) * static_cast<std::size_t>(image.width) +
                               static_cast<std::size_t>(x + column)) *
                              4];
            // At equal alpha the later run's colour replaces the earlier one.
            if (alpha == 0 || alpha < pixel[3]) continue;  // where glyphs overlap, the stronger wins
            pixel[0] = to_byte(color.r);
            pixel[1] = to_byte(color.g);
            pixel[2] = to_byte(color.b);
            pixel[3] = alpha;
        }
    }
}

}  // namespace

text_style text_style::of(const engine::text& widget, glm::ivec2 rect_size, bool wrap) {
    return {widget.get_text(), widget.font_size(), widget.color(), widget.alignment(), rect_size, wrap,
            widget.rich_text()};
}

text_rasterer::text_rasterer(std::string font_path) : m_font_path(std::move(font_path)) {
    m_started = TTF_Init() == 0;
    if (!m_started) {
        log::error(std::string("text: cannot start the font library: ") + TTF_GetError());
        return;
    }
    TTF_Font* probe = TTF_OpenFont(m_font_path.c_str(), probe_size);
    m_loaded = probe != nullptr;
    if (!m_loaded) {
        log::error("text: cannot open the font file '" + m_font_path + "': " + TTF_GetError());
        return;
    }
    // The probe stays as the face of its size, so missing_glyphs() can use that face without a
    // null check once loaded.
    m_faces.emplace(probe_size, std::make_unique<font_face>(probe));
}

text_rasterer::~text_rasterer() {
    // Fonts must be closed while the library still runs; left to the member's own destruction,
    // they would close after TTF_Quit().
    m_faces.clear();
    if (m_started) TTF_Quit();
}

bool text_rasterer::loaded() const { return m_loaded; }

text_rasterer::font_face* text_rasterer::face(int size) {
    if (!m_loaded) return nullptr;
    auto found = m_faces.find(size);
    if (found != m_faces.end()) return found->second->font ? found->second.get() : nullptr;
    TTF_Font* font = size >= 1 ? TTF_OpenFont(m_font_path.c_str(), size) : nullptr;
    // Kept even when it failed, so a bad size is reported once.
    font_face* opened = m_faces.emplace(size, std::make_unique<font_face>(font)).first->second.get();
    if (!font) log::error("text: font size " + std::to_string(size) + " cannot be drawn");
    return font ? opened : nullptr;
}

glm::ivec2 text_rasterer::measure(const text_style& style) {
    font_face* f = face(style.font_size);
    return f ? lay_out(f->font, style).size : glm::ivec2(0);
}

text_image text_rasterer::raster(const text_style& style) {
    text_image image;
    font_face* f = face(style.font_size);
    if (!f) return image;
    TTF_Font* font = f->font;
    layout laid = lay_out(font, style);
    image.width = std::min(laid.size.x, m_max_side);
    image.height = std::min(laid.size.y, m_max_side);
    if (image.width != laid.size.x || image.height != laid.size.y) {
        if (!m_cut_logged) {
            log::warning("text: an image of " + std::to_string(laid.size.x) + "x" +
                         std::to_string(laid.size.y) + " is cut to " + std::to_string(m_max_side) +
                         " pixels a side");
        }
        m_cut_logged = true;
    }
    // A text of spaces alone is 0 wide but one line high; a fresh image drops that height too.
    if (image.empty()) return text_image{};
    // Placed by the full laid-out size, so a cut image keeps the top-left corner it would have had
    // uncut.
    image.offset = {aligned(column_of(style.alignment), style.rect_size.x, laid.size.x),
                    aligned(row_of(style.alignment), style.rect_size.y, laid.size.y)};
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4,
                        0);

    line_breaker breaker(font, laid.chars);
    for (std::size_t index = 0; index < laid.lines.size(); ++index) {
        const line& l = laid.lines[index];
        // Aligned within the widest line, on top of the image's offset: centred in a rect of 100,
        // a block of 60 starts at 20 and a line of 40 at 10 more, which is 30 = (100 - 40) / 2.
        int x = aligned(column_of(style.alignment), laid.size.x, l.width);
        int y = static_cast<int>(index) * laid.line_skip;
        if (y >= image.height) break;
        for (std::size_t run = l.begin; run < l.end;) {
            std::size_t run_end = run;
            std::string utf8;
            while (run_end < l.end && laid.chars[run_end].span == laid.chars[run].span) {
                append_utf8(utf8, laid.chars[run_end++].c);
            }
            // Measured from its end, since a width leaves out trailing spaces: a run after a
            // space starts past it.
            int w = breaker.width(run, run_end);
            // If "a b" is 25 wide and "b" 10, a run holding only "b" starts 15 into the line.
            int run_x = x + breaker.width(l.begin, run_end) - w;
            // A run of zero width (spaces or zero-width characters only) has nothing to draw.
            if (w > 0) {
                // Drawn in white, as composite() takes only the coverage and applies the run's
                // colour itself. A run that fails is logged and the rest still draw.
                SDL_Surface* surface =
                    TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
                if (surface) {
                    composite(*surface, run_x, y, laid.colors[laid.chars[run].span], image);
                    SDL_FreeSurface(surface);
                } else {
                    log::error(std::string("text: cannot raster a line: ") + TTF_GetError());
                }
            }
            run = run_end;
        }
    }
    return image;
}

std::u32string text_rasterer::missing_glyphs(std::string_view utf8) {
    std::u32string missing;
    for (char32_t c : decode_utf8(utf8)) {
        // m_loaded is tested first because face() returns null without a font.
        if (m_loaded && has_glyph(face(probe_size)->font, c)) continue;
        if (missing.find(c) == std::u32string::npos) missing.push_back(c);
    }
    return missing;
}

}  // namespace engine
