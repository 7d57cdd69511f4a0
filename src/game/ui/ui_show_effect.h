#pragma once
// A popup's pop-in each time it is shown: it fades in from transparent and grows from 0.9 of its
// resting scale, both over 0.2 s on the game's tween clock. A new showing stops a pop-in still
// running and starts again from the beginning.
#include <glm/glm.hpp>
#include <memory>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/tween/tween_clock.h"

namespace game {

class ui_show_effect : public engine::component {
public:
    static void describe(engine::fields<ui_show_effect>& f) { f("m_scale", &ui_show_effect::m_scale); }

    void on_enable() override;

    glm::vec3 m_scale{0.0f};  // the resting scale; zero: the object's scale at its first showing
    std::weak_ptr<engine::float_tween> m_alpha_tween;
    std::weak_ptr<engine::float_tween> m_scale_tween;
};

}  // namespace game
