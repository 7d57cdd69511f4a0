#pragma once
// The floating tip lines, reached as sys.m_taps: each tip is a copy of the template line
// "tap_sub" under "root", its text at "back/text"; at most six are live, a seventh pushing out
// the oldest.
#include <deque>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class ui_tips : public engine::component {
public:
    void start() override;
    // Adds one tip line; nothing without the template or the root (logged).
    virtual void show_text(const std::string& text);

    engine::weak<engine::object> m_tap_sub_res;  // the template line
    engine::weak<engine::object> m_root;         // parent of the lines
    std::deque<engine::weak<engine::object>> m_taps;  // live lines, oldest first

private:
    void find_parts();
};

}  // namespace game
