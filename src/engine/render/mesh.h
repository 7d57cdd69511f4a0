#pragma once
// A mesh as a window backend uploads it: primitives (one material slot each) in engine space,
// and for a skinned mesh one inverse bind matrix per joint. Meshes are read from model files
// (model.h) and shared, never changed after reading; a renderer that changes its mesh works
// on its own copy, whose version counts the changes.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

struct mesh_primitive {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;      // empty or one per position
    std::vector<glm::vec2> uvs;          // empty or one per position
    std::vector<glm::vec2> uvs2;         // the second set: empty or one per position
    std::vector<std::uint32_t> indices;  // triangles, clockwise seen from the front
    // Skinned: four joints (indices into the mesh's joints) and their weights per position.
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;
};

struct mesh {
    std::string name;  // "<model asset>:<mesh name>"
    std::vector<mesh_primitive> primitives;
    std::vector<glm::mat4> inverse_binds;  // one per joint; empty for a rigid mesh
    glm::vec3 bounds_min{0.0f};
    glm::vec3 bounds_max{0.0f};
    std::uint64_t version = 0;  // 0 for a shared mesh; a renderer's own copy counts from 1
    std::size_t joint_count() const { return inverse_binds.size(); }
};

}  // namespace engine
