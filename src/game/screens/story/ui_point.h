#pragma once
// The guide pointer ("ui_point"): a full-screen overlay leaving one button open under a square
// or circular highlight, with a pointing icon. Pressing the highlight presses the real button
// and lets the story go on.
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "game/screens/story/ui_skip_story.h"

namespace game {

// Pointer shapes of the guide pointer.
enum class e_point_type : std::int32_t { Square = 0, Circle = 1 };

class ui_point : public engine::component {
public:
    static void describe(engine::fields<ui_point>& f) {
        f("m_button", &ui_point::m_button)("m_button1", &ui_point::m_button1)("m_skip", &ui_point::m_skip);
    }

    engine::weak<engine::button> m_button;   // the square highlight; its parent is the square frame
    engine::weak<engine::button> m_button1;  // the circular highlight; its parent, the circle frame, is scaled
    engine::weak<ui_skip_story> m_skip;

    // What it was last opened on.
    engine::weak<engine::button> m_target;
    e_point_type m_type = e_point_type::Square;
    std::function<void()> m_next;

    void Init(engine::button& target, e_point_type type, std::function<void()> next);
    void start() override;
};

// The local scales of `target` and of each object above it, multiplied axis by axis, up to but
// not including the screen (the object right under `ui_root`).
glm::vec3 combined_scale(const engine::object& target, const engine::object* ui_root);
// The circle's ratio to cover a `target` of that size with a `circle` template of that size:
// by width when the target is wider than high, else by height; 1 for a template 0 wide or high.
float circle_ratio(glm::vec2 target, glm::vec2 circle);

}  // namespace game
