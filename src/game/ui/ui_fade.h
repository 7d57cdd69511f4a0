#pragma once
// The opacity of a full-screen mask image, faded on the root's tween clock (so a fade stands
// still during a hit pause) and shown as the alpha of the raw image or image on its object. A new fade
// replaces the one running.
#include <memory>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/tween/tween_clock.h"

namespace game {

class ui_fade : public engine::component {
public:
    static void describe(engine::fields<ui_fade>& f) { f("m_alpha", &ui_fade::m_alpha); }

    // Switches the mask on and fades it to opaque over `seconds`.
    void fade_in(float seconds);
    // Fades it to transparent over `seconds`, then switches it off.
    void fade_out(float seconds);

    float m_alpha = 0.0f;  // 0 transparent, 1 opaque

private:
    void fade_to(float alpha, float seconds, bool switch_off_at_end);
    void show_alpha(float alpha);
    std::weak_ptr<engine::float_tween> m_fade;
};

}  // namespace game
