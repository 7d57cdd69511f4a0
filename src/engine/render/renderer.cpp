#include "engine/render/renderer.h"

#include "engine/core/world.h"
#include "engine/render/material.h"

namespace engine {

material* renderer::shared_material() const {
    if (m_materials.empty() || m_materials.front().empty()) return nullptr;
    return &get_world().service<material_library>().shared(m_materials.front());
}

}  // namespace engine
