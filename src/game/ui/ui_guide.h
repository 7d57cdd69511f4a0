#pragma once
// The picture guide overlay, reached as sys.m_guide: full-screen pictures in the current
// language ("main", "task") with a close button.
#include <string>

#include "engine/core/component.h"

namespace engine {
class button;
}

namespace game {

class ui_guide : public engine::component {
public:
    // Switches every child off, the guide on, its child `name` and "close" on, the close button
    // switching the guide off; returns that button (null when the guide has no "close"). A
    // missing page is logged ("uiNameError" and its path) and the close button still shows.
    // The pictures show the current language's "main_guide".
    virtual engine::button* show(const std::string& name);
};

}  // namespace game
