/*
 * Pairs the mesh's joints with bones by index and builds the skinning matrices from the pairs.
 * Mesh and bones can arrive in either order, so both setters and awake check the pairing through
 * report_bones, which only logs. skin_matrices tests each bone again, because one can be destroyed
 * after the report.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/mesh.h"

namespace engine {

static const register_component<skinned_mesh_renderer> registration{"skinned_mesh_renderer"};

void skinned_mesh_renderer::describe(fields<skinned_mesh_renderer>& f) {
    describe_mesh(f);
    f("m_bones", &skinned_mesh_renderer::m_bones)("m_root_bone", &skinned_mesh_renderer::m_root_bone);
    f("m_update_when_offscreen", &skinned_mesh_renderer::m_update_when_offscreen);
}

void skinned_mesh_renderer::set_bones(std::vector<weak<object>> bones) {
    m_bones = std::move(bones);
    report_bones();
}

void skinned_mesh_renderer::set_shared_mesh(std::shared_ptr<const mesh> m) {
    mesh_renderer::set_shared_mesh(std::move(m));
    // With no bones set yet the check is skipped; awake reports an empty list if a mesh is there
    // by then.
    if (!m_bones.empty()) report_bones();
}

void skinned_mesh_renderer::awake() {
    if (shared_mesh()) report_bones();
}

std::size_t skinned_mesh_renderer::missing_bones() const {
    const std::size_t joints = shared_mesh() ? shared_mesh()->joint_count() : 0;
    std::size_t missing = 0;
    for (std::size_t j = 0; j < joints; ++j)
        if (j >= m_bones.size() || !m_bones[j]) ++missing;
    return missing;
}

void skinned_mesh_renderer::report_bones() const {
    const std::size_t joints = shared_mesh() ? shared_mesh()->joint_count() : 0;
    std::string empty;
    for (std::size_t j = 0; j < joints && j < m_bones.size(); ++j)
        if (!m_bones[j]) empty += (empty.empty() ? "" : " ") + std::to_string(j);
    // Extra bones pass without a word. With 3 joints and two bones, the second empty, the line
    // reads "2 bones for 3 joints; empty: 1"; joint 2 lies past the list and shows only in the
    // counts.
    if (m_bones.size() >= joints && empty.empty()) return;
    std::string line = owner().path() + ": skinned_mesh_renderer has " + std::to_string(m_bones.size()) +
                       " bones for " + std::to_string(joints) + " joints";
    if (!empty.empty()) line += "; empty: " + empty;
    log::warning(line);
}

bool skinned_mesh_renderer::skin_matrices(std::vector<glm::mat4>& out) const {
    const mesh* m = shared_mesh().get();
    const std::size_t joints = m ? m->joint_count() : 0;
    out.resize(joints);
    bool complete = true;
    for (std::size_t j = 0; j < joints; ++j) {
        const object* bone = j < m_bones.size() ? m_bones[j].get() : nullptr;
        if (bone) {
            // Applied right to left: the inverse bind takes a vertex into the bone's space, then
            // the bone's current world matrix places it.
            out[j] = bone->get_transform().local_to_world() * m->inverse_binds[j];
        } else {
            out[j] = get_transform().local_to_world();
            complete = false;
        }
    }
    return complete;
}

}  // namespace engine
