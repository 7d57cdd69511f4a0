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

void mesh_renderer::set_mesh_name(std::string name) {
    std::shared_ptr<const mesh> found;
    if (!name.empty()) {
        found = get_world().service<model_library>().find_mesh(name);
        if (!found) log::error(owner().path() + ": no mesh '" + name + "'");
    }
    set_shared_mesh(std::move(found));
}

}  // namespace engine
