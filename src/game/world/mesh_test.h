#pragma once
// Turns its mesh's second texture-coordinate set by m_angle degrees, working on the renderer's
// own copy so the shared mesh stays as loaded.
#include <glm/glm.hpp>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class mesh_renderer;
}

namespace game {

class mesh_test : public engine::component {
public:
    static void describe(engine::fields<mesh_test>& f);

    engine::weak<engine::mesh_renderer> m_meshFilter;
    float m_angle = 0.0f;          // degrees
    std::vector<glm::vec2> m_uvs;  // the second set as loaded, every primitive's in turn

    void start() override;
    void update() override;

private:
    bool m_logged = false;
};

}  // namespace game
