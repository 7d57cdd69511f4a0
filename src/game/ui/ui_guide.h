#pragma once
// The picture guide overlay, reached as sys.m_guide.
#include <string>

#include "engine/core/component.h"

namespace game {

class ui_guide : public engine::component {
public:
    // Shows the guide's page `name`. The pictures and the close button are widgets, which
    // come with the screens; until then showing changes nothing.
    virtual void show(const std::string& name);
};

}  // namespace game
