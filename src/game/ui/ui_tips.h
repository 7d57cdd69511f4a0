#pragma once
// The floating tip texts, reached as sys.m_taps.
#include <string>

#include "engine/core/component.h"

namespace game {

class ui_tips : public engine::component {
public:
    // Adds one floating tip. The tip is a text widget, which comes with the screens; until
    // then a tip shows nothing.
    virtual void show_text(const std::string& text);
};

}  // namespace game
