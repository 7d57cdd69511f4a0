#pragma once
// Draws a shared mesh at its object's placement, one material slot per primitive.
#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace engine {

struct mesh;

class mesh_renderer : public renderer {
public:
    static void describe(fields<mesh_renderer>& f);

    const std::shared_ptr<const mesh>& shared_mesh() const { return m_mesh; }
    virtual void set_shared_mesh(std::shared_ptr<const mesh> m) {
        m_mesh = std::move(m);
        m_own.reset();
    }
    // The renderer's own mesh: the first call replaces the shared mesh by a copy that only this
    // renderer draws; null without a mesh. Call mesh_changed after writing to it.
    mesh* own_mesh();
    // Counts a change of the own mesh, so that it is uploaded again.
    void mesh_changed();
    // The mesh by its name ("mesh/hero:body"), as prefab files and copies write it; a name that
    // names no mesh is logged and leaves the renderer without one.
    std::string mesh_name() const;
    void set_mesh_name(std::string name);

    template <class T>
    static void describe_mesh(fields<T>& f) {
        describe_common(f);
        f("m_mesh", &T::mesh_name, &T::set_mesh_name);
    }

private:
    std::shared_ptr<const mesh> m_mesh;
    std::shared_ptr<mesh> m_own;
};

}  // namespace engine
