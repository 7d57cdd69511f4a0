#pragma once
// The look of one renderer of a unit: it registers with the nearest unit above it, and the unit
// drives through it the white hit flash and the invisible material swap.
#include <memory>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class material;
class renderer;
}  // namespace engine

namespace game {

class unit_ex;

class unit_render_part : public engine::component {
public:
    std::vector<std::shared_ptr<engine::material>> m_mats;  // the renderer's own materials
    engine::weak<unit_ex> m_unit;
    engine::weak<engine::renderer> m_renderer;

    void start() override;
    void on_destroy() override;

    // The flash level ("_bright") of the taken materials; shown once they are back.
    void white(float value);
    // Every material slot shows `mat`; nothing without a renderer or a material.
    void set_mat(const std::shared_ptr<engine::material>& mat);
    // The taken materials again.
    void restart_mat();
};

}  // namespace game
