#pragma once
// Builds small glTF binary files in memory for the model tests: a skinned triangle on a two-bone
// skeleton, which a test may damage before writing it out.
#include <tiny_gltf.h>

#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace test_glb {

// Appends values to the one buffer with a view and an accessor; returns the accessor's index.
template <class T>
int add_accessor(tinygltf::Model& m, const std::vector<T>& values, int type, int component_type,
                 std::size_t count) {
    if (m.buffers.empty()) m.buffers.emplace_back();
    auto& data = m.buffers[0].data;
    while (data.size() % 4) data.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = values.size() * sizeof(T);
    data.resize(data.size() + view.byteLength);
    std::memcpy(data.data() + view.byteOffset, values.data(), view.byteLength);
    m.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(m.bufferViews.size()) - 1;
    a.componentType = component_type;
    a.type = type;
    a.count = count;
    m.accessors.push_back(a);
    return static_cast<int>(m.accessors.size()) - 1;
}

inline tinygltf::Node node(std::string name, std::vector<double> translation = {}) {
    tinygltf::Node n;
    n.name = std::move(name);
    n.translation = std::move(translation);
    return n;
}

// Nodes: 0 "rig" (top) > 1 "hip" at (1, 0, 0) > 2 "spine" at (0, 1, 0), turned 90 degrees about Y;
// 3 "body" (top) draws mesh "body" with skin 0 (joints hip, spine, rooted at hip). The triangle's
// vertex 0 follows hip, 1 and 2 follow spine.
inline tinygltf::Model skinned_triangle() {
    tinygltf::Model m;
    m.nodes = {node("rig"), node("hip", {1, 0, 0}), node("spine", {0, 1, 0}), node("body")};
    m.nodes[0].children = {1};
    m.nodes[1].children = {2};
    m.nodes[2].rotation = {0, 0.70710678, 0, 0.70710678};
    m.nodes[3].mesh = 0;
    m.nodes[3].skin = 0;
    tinygltf::Scene scene;
    scene.nodes = {0, 3};
    m.scenes.push_back(scene);
    m.defaultScene = 0;

    tinygltf::Primitive p;
    p.mode = TINYGLTF_MODE_TRIANGLES;
    p.attributes["POSITION"] = add_accessor(m, std::vector<float>{1, 0, 0, 1, 1, 0, 1, 1, 1},
                                            TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, 3);
    p.attributes["JOINTS_0"] = add_accessor(m, std::vector<std::uint8_t>{0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
                                            TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, 3);
    p.attributes["WEIGHTS_0"] = add_accessor(m, std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
                                             TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT, 3);
    p.indices = add_accessor(m, std::vector<std::uint16_t>{0, 1, 2}, TINYGLTF_TYPE_SCALAR,
                             TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, 3);
    tinygltf::Mesh mesh;
    mesh.name = "body";
    mesh.primitives = {p};
    m.meshes.push_back(mesh);

    tinygltf::Skin skin;
    skin.joints = {1, 2};
    skin.skeleton = 1;
    // The binds undo the rest pose: hip rests at (1, 0, 0), spine at (1, 1, 0) turned about Y.
    const glm::mat4 hip = glm::translate(glm::mat4(1.0f), glm::vec3(1, 0, 0));
    const glm::mat4 spine =
        glm::rotate(glm::translate(hip, glm::vec3(0, 1, 0)), glm::radians(90.0f), glm::vec3(0, 1, 0));
    std::vector<float> binds;
    for (const glm::mat4& bone : {hip, spine}) {
        const glm::mat4 inverse = glm::inverse(bone);
        binds.insert(binds.end(), glm::value_ptr(inverse), glm::value_ptr(inverse) + 16);
    }
    skin.inverseBindMatrices = add_accessor(m, binds, TINYGLTF_TYPE_MAT4, TINYGLTF_COMPONENT_TYPE_FLOAT, 2);
    m.skins.push_back(skin);
    m.asset.version = "2.0";
    return m;
}

inline std::string write(tinygltf::Model m) {
    tinygltf::TinyGLTF writer;
    std::ostringstream out;
    writer.WriteGltfSceneToStream(&m, out, false, true);
    return out.str();
}

}  // namespace test_glb
