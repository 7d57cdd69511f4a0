#pragma once
// Draws a mesh deformed by bones: bone j moves the mesh's joint j. The bone list may fall short of
// the joints or hold empty places (a piece dressed on a skeleton lacking some bones); it stays as
// given, the renderer reports it when set, and skin_matrices never reads past it.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

class object;

class skinned_mesh_renderer : public mesh_renderer {
public:
    static void describe(fields<skinned_mesh_renderer>& f);

    const std::vector<weak<object>>& bones() const { return m_bones; }
    // Takes the list as it is; a list short of the mesh's joints or with empty places is logged.
    void set_bones(std::vector<weak<object>> bones);
    void set_shared_mesh(std::shared_ptr<const mesh> m) override;

    // One matrix per joint of the mesh, bone world matrix times the joint's inverse bind, into
    // `out` (resized). A joint without a live bone gets the renderer's own world matrix, so its
    // vertices stay with the object; false when any joint went without.
    bool skin_matrices(std::vector<glm::mat4>& out) const;
    // Joints of the mesh without a live bone (past the list, empty or destroyed).
    std::size_t missing_bones() const;

    void awake() override;

    // Editor fields: the bones in joint order; the bone the bounds follow.
    std::vector<weak<object>> m_bones;
    weak<object> m_root_bone;
    bool m_update_when_offscreen = false;

private:
    void report_bones() const;
};

}  // namespace engine
