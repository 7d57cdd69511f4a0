#pragma once
// The story's screen: shows the world's story player as it runs. Its stage (the printer, the
// menu and the press-to-continue panel) is drawn only while the player's UI camera is on; the
// printer shows the line awaiting a press, the menu a button per choice, and a press of either
// goes to the player (which ignores it while its input is off).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine::novel {

class novel_view : public component {
public:
    static void describe(fields<novel_view>& f) {
        f("m_stage", &novel_view::m_stage)("m_printer", &novel_view::m_printer)("m_speaker", &novel_view::m_speaker)(
            "m_text", &novel_view::m_text)("m_menu", &novel_view::m_menu)("m_choice", &novel_view::m_choice)(
            "m_continue", &novel_view::m_continue);
    }

    weak<object> m_stage;    // drawn while the UI camera is on
    weak<object> m_printer;  // shown while a line is printed
    weak<text> m_speaker, m_text;
    weak<object> m_menu;     // the parent of the choice buttons
    weak<object> m_choice;   // the choice template: a button with a text child "text"
    weak<button> m_continue;  // the press-to-continue panel's button

    void start() override;
    void late_update() override;

private:
    void rebuild_menu(const std::vector<std::string>& choices);
    std::vector<std::string> m_shown_menu;
};

}  // namespace engine::novel
