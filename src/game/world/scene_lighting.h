#pragma once
// A room that brings its own ambient light: while it is enabled the scene's active
// directional and point lights of layer 0 are off, the ambient colour is its own and the fog
// is off; disabling it puts all three back as they were. The ambient intensity is left alone.
#include <glm/glm.hpp>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class light;
}

namespace game {

class scene_lighting : public engine::component {
public:
    static void describe(engine::fields<scene_lighting>& f);

    glm::vec4 m_ambient_light{1.0f};
    float m_ambient_Intensity = 1.0f;
    glm::vec4 m_old_ambient_light{1.0f};
    float m_old_ambient_Intensity = 1.0f;
    bool m_fog = false;                                 // the fog setting before
    std::vector<engine::weak<engine::light>> m_lights;  // the lights it switched off

    void on_enable() override;
    void on_disable() override;
};

}  // namespace game
