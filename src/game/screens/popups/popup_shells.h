#pragma once
// Popups whose bodies come with later screens: each keeps what it was opened with and shows
// itself (the guide pointer, the name input).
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

// Pointer shapes of the guide pointer.
enum class e_point_type : std::int32_t { Square = 0, Circle = 1 };

// The guide pointer over one button ("ui_point").
class ui_point : public engine::component {
public:
    void Init(engine::button& target, e_point_type type, std::function<void()> next);
    engine::weak<engine::button> m_target;
    e_point_type m_type = e_point_type::Square;
    std::function<void()> m_next;
};

// The name input of the opening story ("ui_others/ui_inputname").
class ui_inputname : public engine::component {};

}  // namespace game
