#pragma once
// Popups whose bodies come with later screens: each keeps what it was opened with and shows
// itself (the guide's pointing icon).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/data/date_time.h"

namespace engine {
class button;
}

namespace game {

class item;

// The pointing icon over an object ("ui_others/pointicon").
class pointicon : public engine::component {
public:
    void point(engine::object& target);
    engine::weak<engine::object> m_target;
};

}  // namespace game
