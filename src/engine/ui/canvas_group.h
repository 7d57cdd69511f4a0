#pragma once
// Settings for everything drawn on its object and under it: `alpha` multiplies their opacity
// (groups inside groups multiply); with `interactable` off no widget under it takes a press;
// with `blocks_raycasts` off the pointer passes through them to what lies below.
#include "engine/assets/component_registry.h"
#include "engine/ui/widget.h"

namespace engine {

class canvas_group : public widget {
public:
    static void describe(fields<canvas_group>& f) {
        f("m_alpha", &canvas_group::alpha, &canvas_group::set_alpha);
        f("m_interactable", &canvas_group::interactable, &canvas_group::set_interactable);
        f("m_blocks_raycasts", &canvas_group::blocks_raycasts, &canvas_group::set_blocks_raycasts);
    }

    float alpha() const { return m_alpha; }
    // Clamped to [0, 1]; a value that is not a number is ignored.
    void set_alpha(float a);
    bool interactable() const { return m_interactable; }
    void set_interactable(bool on) { change(m_interactable, on); }
    bool blocks_raycasts() const { return m_blocks_raycasts; }
    void set_blocks_raycasts(bool on) { change(m_blocks_raycasts, on); }

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocks_raycasts = true;
};

}  // namespace engine
