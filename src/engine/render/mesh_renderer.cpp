/*
 * Lets a renderer pick a shared mesh by name and switch to a private copy when it wants to change
 * it.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"

namespace engine {

static const register_component<mesh_renderer> registration{"mesh_renderer"};

void mesh_renderer::describe(fields<mesh_renderer>& f) { describe_mesh(f); }

std::string mesh_renderer::mesh_name() const { return m_mesh ? m_mesh->name : std::string(); }

// Copies the mesh when there is no own copy yet. m_mesh moves to the copy as well, so mesh_name()
// then gives the new name, such as one ending in #own1. The counter is shared by all renderers, so
// two copies of one mesh differ.
mesh* mesh_renderer::own_mesh() {
    if (m_own) return m_own.get();
    if (!m_mesh) return nullptr;
    // Its own name too: uploads are keyed by mesh name.
    static std::uint64_t copies = 0;
    auto copy = std::make_shared<mesh>(*m_mesh);
    copy->name += "#own" + std::to_string(++copies);
    copy->version = 1;
    m_own = copy;
    m_mesh = std::move(copy);
    return m_own.get();
}

void mesh_renderer::mesh_changed() {
    if (m_own) ++m_own->version;
}

// An empty name, or one not found, hands null to set_shared_mesh.
void mesh_renderer::set_mesh_name(std::string name) {
    std::shared_ptr<const mesh> found;
    if (!name.empty()) {
        found = get_world().service<model_library>().find_mesh(name);
        if (!found) log::error(owner().path() + ": no mesh '" + name + "'");
    }
    set_shared_mesh(std::move(found));
}

}  // namespace engine
