#include "engine/render/material.h"

namespace engine {

material& material_library::shared(std::string_view name) {
    auto it = m_materials.find(name);
    if (it == m_materials.end())
        it = m_materials.emplace(std::string(name), std::make_unique<material>()).first;
    return *it->second;
}

material* material_library::find(std::string_view name) const {
    const auto it = m_materials.find(name);
    return it == m_materials.end() ? nullptr : it->second.get();
}

}  // namespace engine
