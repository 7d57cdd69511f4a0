/*
 * Serves the material slots from one cached list, filled from the names on first read. Every
 * accessor resolves first, so a list given to set_shared_materials is never overwritten by the
 * lookup, and later edits to m_materials change nothing.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/material.h"

namespace engine {

void renderer::resolve() const {
    if (m_resolved) return;
    m_resolved = true;
    auto& library = get_world().service<material_library>();
    m_slots.clear();
    for (const auto& name : m_materials) m_slots.push_back(name.empty() ? nullptr : library.shared(name));
}

const std::vector<std::shared_ptr<material>>& renderer::shared_materials() const {
    resolve();
    return m_slots;
}

material* renderer::shared_material() const {
    resolve();
    return m_slots.empty() ? nullptr : m_slots.front().get();
}

void renderer::set_shared_materials(std::vector<std::shared_ptr<material>> slots) {
    m_slots = std::move(slots);
    m_resolved = true;
}

const std::vector<std::shared_ptr<material>>& renderer::materials() {
    resolve();
    for (auto& slot : m_slots) {
        // Two slots sharing one material get two separate copies, since the second still holds the
        // shared pointer.
        if (!slot || std::find(m_own.begin(), m_own.end(), slot) != m_own.end()) continue;
        slot = std::make_shared<material>(*slot);
        m_own.push_back(slot);
    }
    return m_slots;
}

}  // namespace engine
