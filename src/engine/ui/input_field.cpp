/*
 * Edits a line of text from each frame's input. update builds the next text and hands it to
 * set_text, which cuts it to the limit, refreshes the linked widgets and tells the listeners.
 * begin_edit and end_edit switch the input's text mode together with the editing flag.
 */
#include "engine/ui/input_field.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {

static const register_component<input_field> registration{"input_field"};

namespace {

bool continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string utf8_prefix(const std::string& s, int limit) {
    if (limit <= 0) return s;
    std::size_t end = 0;
    // Each pass takes a lead byte and its continuation bytes, so no character is split: "éa" with
    // a limit of 1 gives the two bytes of "é".
    for (int n = 0; end < s.size() && n < limit; ++n)
        do ++end;
        while (end < s.size() && continues(static_cast<unsigned char>(s[end])));
    return s.substr(0, end);
}

void input_field::set_text(const std::string& s) {
    if (!change(m_text, utf8_prefix(s, m_character_limit))) return;
    show_text();
    m_on_value_changed.invoke(m_text);
}

void input_field::set_character_limit(int limit) {
    change(m_character_limit, limit < 0 ? 0 : limit);
    set_text(m_text);
}

bool input_field::begin_edit() {
    if (!m_interactable || !is_active_and_enabled()) return false;
    m_editing = true;
    get_world().service<input>().set_text_input(true);
    return true;
}

void input_field::end_edit() {
    if (!m_editing) return;
    // Cleared before the listeners run: one that hides the field comes back here through
    // on_disable and returns at once.
    m_editing = false;
    if (auto* in = get_world().find_service<input>()) in->set_text_input(false);
    m_on_end_edit.invoke(m_text);
}

void input_field::update() {
    if (!m_editing) return;
    const input& in = get_world().service<input>();
    std::string next = m_text;
    for (const std::string& typed : in.typed_text()) next += typed;
    if (in.get_key_down(key::backspace) && !next.empty()) {
        std::size_t end = next.size() - 1;
        while (end > 0 && continues(static_cast<unsigned char>(next[end]))) --end;
        next.erase(end);
    }
    set_text(next);
    // Checked after set_text, so the end-of-edit listeners get this frame's typing too.
    if (in.get_key_down(key::enter)) end_edit();
}

void input_field::show_text() {
    if (text* shown = m_text_component.get()) shown->set_text(m_text);
    if (text* hint = m_placeholder.get()) hint->owner().set_active(m_text.empty());
}

}  // namespace engine
