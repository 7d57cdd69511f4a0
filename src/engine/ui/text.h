#pragma once
// A text label: the string shown, the language id it was taken from (empty for a literal),
// font size in pixels, alignment in its rect, colour and whether colour tags are read.
#include <glm/glm.hpp>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/enum_values.h"
#include "engine/ui/widget.h"

namespace engine {

// Where the lines sit in the rect: upper, middle or lower; left, centre or right.
enum class text_alignment {
    upper_left,
    upper_center,
    upper_right,
    middle_left,
    middle_center,
    middle_right,
    lower_left,
    lower_center,
    lower_right
};
constexpr enum_values<text_alignment, 9> declared_values(text_alignment) {
    return {"text_alignment",
            {text_alignment::upper_left, text_alignment::upper_center, text_alignment::upper_right,
             text_alignment::middle_left, text_alignment::middle_center, text_alignment::middle_right,
             text_alignment::lower_left, text_alignment::lower_center, text_alignment::lower_right}};
}

class text : public widget {
public:
    static void describe(fields<text>& f) {
        f("m_text", &text::get_text, &text::set_text);
        f("m_lang_id", &text::lang_id, &text::set_lang_id);
        f("m_font_size", &text::font_size, &text::set_font_size);
        f("m_alignment", &text::alignment, &text::set_alignment);
        f("m_color", &text::color, &text::set_color);
        f("m_rich_text", &text::rich_text, &text::set_rich_text);
    }

    const std::string& get_text() const { return m_text; }
    void set_text(const std::string& s) { change(m_text, s); }
    const std::string& lang_id() const { return m_lang_id; }
    void set_lang_id(const std::string& id) { change(m_lang_id, id); }
    int font_size() const { return m_font_size; }
    void set_font_size(int size) { change(m_font_size, size); }
    text_alignment alignment() const { return m_alignment; }
    void set_alignment(text_alignment a) { change(m_alignment, a); }
    glm::vec4 color() const { return m_color; }
    void set_color(glm::vec4 c) { change(m_color, c); }
    bool rich_text() const { return m_rich_text; }
    void set_rich_text(bool on) { change(m_rich_text, on); }

private:
    std::string m_text;
    std::string m_lang_id;
    int m_font_size = 14;
    text_alignment m_alignment = text_alignment::upper_left;
    glm::vec4 m_color{0.0f, 0.0f, 0.0f, 1.0f};
    bool m_rich_text = true;
};

}  // namespace engine
