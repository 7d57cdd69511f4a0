#pragma once
// Models: meshes and skeletons read from glTF 2.0 binary files (".glb") under "mesh/". Images
// and materials of the file are not read: materials come from "material/" assets. glTF is
// right-handed and the engine left-handed, so everything read is mirrored across X.
// A file that does not parse or reaches past its buffers is damaged: logged, and treated as
// missing.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

class asset_db;
class object;
class world;

struct model_node {
    std::string name;
    int parent = -1;  // index of the parent node; -1 for a top node
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;  // index into the model's meshes
    int skin = -1;  // index into the model's skins
};

struct model_skin {
    std::vector<int> joints;  // node indices, in joint order
    int root = -1;            // the node the skeleton hangs from (its first joint when unnamed)
};

struct model {
    std::string name;               // the asset path
    std::vector<model_node> nodes;  // every parent before its children
    std::vector<std::shared_ptr<const mesh>> meshes;
    std::vector<model_skin> skins;
};

struct model_load_result {
    std::shared_ptr<const model> loaded;
    std::string error;  // names the file
    bool ok() const { return error.empty(); }
};
// Reads a ".glb" file's bytes; `source_name` names the model and its meshes.
model_load_result parse_glb(std::string_view bytes, std::string_view source_name);

// The world's models (a world service), each read once.
class model_library {
public:
    explicit model_library(world& w) : m_world(w) {}
    // The model at that asset path; null (logged) when missing or damaged.
    std::shared_ptr<const model> get(std::string_view path);
    // A mesh by its name "<model asset>:<mesh name>", reading the model when needed.
    std::shared_ptr<const mesh> find_mesh(std::string_view name);

private:
    world& m_world;
    std::vector<std::pair<std::string, std::shared_ptr<const model>>> m_loaded;
};

// Builds the model's node tree under `parent`: an object per node (name, rest placement), a
// mesh_renderer per rigid mesh node, a skinned_mesh_renderer per skinned one (its joints' objects
// as bones, its root bone). Returns the objects made, one per node.
std::vector<object*> build_model(const model& m, object& parent);

}  // namespace engine
