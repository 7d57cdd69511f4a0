/*
 * Splits a label into coloured spans in one pass from left to right. read_rich_text() looks for a
 * tag at every '<', keeps the colours of open tags on a stack, and hands the plain text between
 * tags to span_builder, which merges neighbours that look alike. A tag that fails to parse takes
 * nothing out of the text.
 */
#include "engine/text/rich_text_reader.h"

#include <optional>

namespace engine {

namespace {

constexpr std::string_view open_prefix = "<color=";
constexpr std::string_view close_tag = "</color>";

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa" as a colour; nothing when it is anything else.
std::optional<glm::vec4> parse_color_code(std::string_view code) {
    // Only 7 or 9 characters pass, so the loop below finds both digits of every pair.
    if (code.empty() || code[0] != '#' || (code.size() != 7 && code.size() != 9)) return std::nullopt;
    glm::vec4 color{1.0f};
    // "#ff8000" fills channels 0 to 2 from positions 1, 3 and 5 (0x80 gives 128 / 255, about 0.5);
    // alpha keeps its 1.
    for (std::size_t channel = 0; 1 + channel * 2 < code.size(); ++channel) {
        int high = hex_value(code[1 + channel * 2]);
        int low = hex_value(code[2 + channel * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        color[static_cast<int>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return color;
}

// An opening tag at the start of `rest`: its colour and length; nothing when it is not one.
std::optional<glm::vec4> read_open_tag(std::string_view rest, std::size_t& length) {
    if (!rest.starts_with(open_prefix)) return std::nullopt;
    std::size_t end = rest.find('>', open_prefix.size());
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view value = rest.substr(open_prefix.size(), end - open_prefix.size());
    // At least two characters, so that a lone quote is not taken for both the opening and the
    // closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    std::optional<glm::vec4> color = parse_color_code(value);
    if (color) length = end + 1;
    return color;
}

class span_builder {
public:
    void append(std::string_view text, const std::vector<glm::vec4>& open) {
        if (text.empty()) return;
        text_span piece;
        piece.tagged = !open.empty();
        if (piece.tagged) piece.color = open.back();
        // Colours are compared only between tagged spans, as an untagged span's colour means
        // nothing.
        if (m_spans.empty() || m_spans.back().tagged != piece.tagged ||
            (piece.tagged && m_spans.back().color != piece.color)) {
            m_spans.push_back(piece);
        }
        m_spans.back().text += text;
    }
    std::vector<text_span> take() { return std::move(m_spans); }

private:
    std::vector<text_span> m_spans;
};

}  // namespace

std::vector<text_span> read_rich_text(std::string_view text) {
    span_builder spans;
    std::vector<glm::vec4> open;  // the colours of the tags not yet closed, innermost last
    std::size_t plain_start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::string_view rest = text.substr(i);
        std::size_t length = 0;
        std::optional<glm::vec4> color = read_open_tag(rest, length);
        // A closing tag counts only while a tag is open, so pop_back() below never meets an empty
        // stack.
        bool closes = !color && !open.empty() && rest.starts_with(close_tag);
        if (!color && !closes) {
            ++i;  // not a tag: drawn as written
            continue;
        }
        // Flushed before the stack changes, so the text ahead of the tag keeps the colour it stood
        // under.
        spans.append(text.substr(plain_start, i - plain_start), open);
        if (color) {
            open.push_back(*color);
        } else {
            open.pop_back();
            length = close_tag.size();
        }
        i += length;
        plain_start = i;
    }
    // When the text ends in a tag this piece is empty, and append() drops it.
    spans.append(text.substr(plain_start), open);
    return spans.take();
}

}  // namespace engine
