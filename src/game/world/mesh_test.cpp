/*
 * Keeps the uvs2 coordinates found at start in m_uvs and, on each update, writes them rotated
 * about the uv origin into the renderer's own mesh. As an update begins from the stored copy and
 * not from the last result, the turn does not accumulate and m_angle is absolute.
 */
#include "game/world/mesh_test.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace game {

static const engine::register_component<mesh_test> registration{"mesh_test"};

void mesh_test::describe(engine::fields<mesh_test>& f) {
    f("m_meshFilter", &mesh_test::m_meshFilter)("m_angle", &mesh_test::m_angle);
}

void mesh_test::start() {
    m_uvs.clear();
    const engine::mesh_renderer* r = m_meshFilter.get();
    if (const engine::mesh* m = r ? r->shared_mesh().get() : nullptr)
        for (const engine::mesh_primitive& p : m->primitives)
            m_uvs.insert(m_uvs.end(), p.uvs2.begin(), p.uvs2.end());
}

void mesh_test::update() {
    engine::mesh_renderer* r = m_meshFilter.get();
    if (!r || m_uvs.empty()) {
        if (!m_logged)
            engine::log::warning("mesh_test on " + owner().name() + ": no mesh with a second uv set");
        m_logged = true;
        return;
    }
    engine::mesh* own = r->own_mesh();
    if (!own) return;
    const float a = glm::radians(m_angle), c = std::cos(a), s = std::sin(a);
    std::size_t next = 0;
    for (engine::mesh_primitive& p : own->primitives)
        for (glm::vec2& uv : p.uvs2) {
            // Coordinates of the own mesh beyond those stored at start stay as they are.
            if (next >= m_uvs.size()) break;
            const glm::vec2 o = m_uvs[next++];
            // At 90 degrees c is 0 and s is 1, so (1, 0) becomes (0, 1).
            uv = {o.x * c - o.y * s, o.x * s + o.y * c};
        }
    r->mesh_changed();
}

}  // namespace game
