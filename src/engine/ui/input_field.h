#pragma once
// A one-line text entry. A press on it (through the pointer dispatch) begins an edit: from then
// on the typed text of each frame is appended, Backspace deletes the last character, and Enter,
// a press elsewhere or the field being hidden ends the edit. Characters past the limit are
// dropped. Its text widget shows the text; the placeholder shows while the text is empty.
// Text is UTF-8; the limit and Backspace count characters, not bytes.
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/handle.h"
#include "engine/ui/listeners.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace engine {

class input_field : public widget {
public:
    static void describe(fields<input_field>& f) {
        f("m_text_component", &input_field::m_text_component);
        f("m_placeholder", &input_field::m_placeholder);
        f("m_character_limit", &input_field::character_limit, &input_field::set_character_limit);
        f("m_interactable", &input_field::interactable, &input_field::set_interactable);
        f("m_text", &input_field::get_text, &input_field::set_text);
    }

    const std::string& get_text() const { return m_text; }
    // Cut to the limit; listeners of the value hear it when it differs.
    void set_text(const std::string& s);
    // 0: no limit. A lower limit cuts the text at once.
    int character_limit() const { return m_character_limit; }
    void set_character_limit(int limit);
    bool interactable() const { return m_interactable; }
    void set_interactable(bool on) { change(m_interactable, on); }

    bool editing() const { return m_editing; }
    // False (no edit) when the field is not shown or not interactable.
    bool begin_edit();
    // Ends an edit in progress, telling the end-of-edit listeners the text.
    void end_edit();

    listeners<const std::string&>& on_value_changed() { return m_on_value_changed; }
    listeners<const std::string&>& on_end_edit() { return m_on_end_edit; }

    void awake() override { show_text(); }
    void update() override;
    void on_disable() override { end_edit(); }

    weak<text> m_text_component;
    weak<text> m_placeholder;

private:
    void show_text();

    std::string m_text;
    int m_character_limit = 0;
    bool m_interactable = true;
    bool m_editing = false;
    listeners<const std::string&> m_on_value_changed;
    listeners<const std::string&> m_on_end_edit;
};

// The first `limit` characters of UTF-8 `s` (all of it for a limit of 0 or less).
std::string utf8_prefix(const std::string& s, int limit);

}  // namespace engine
