#pragma once
// Prefab files: XML object trees with their components and editor-set fields.
//   <prefab>
//     <object name="sys" active="true" layer="0" tag="" position="0 0 0" rotation="0 0 0" scale="1 1 1">
//       <component type="sys" m_game_speed="1" m_scene_tile="scene_manager"/>
//       <object name="child"> ... </object>
//     </object>
//   </prefab>
// Reference fields name another object of the same file by its path from the file's
// top-level objects ("sys", "ui_root/ui_login"). Every awake runs after all fields are set.
// An object with model="mesh/hero" gets the model's node tree as children (render/model.h); a
// child element naming one of those nodes adds to the node's object, and a component of a type
// the model already put there (its renderer) sets that component's fields.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class world;
class object;
class asset_db;

// Objects nest at most this deep in a prefab file; a deeper file is refused. The bound is far
// above any tree an editor makes and keeps a crafted file from exhausting the stack.
constexpr int max_prefab_depth = 1000;

struct prefab_result {
    std::vector<object*> roots;  // the file's top-level objects, as built
    std::string error;           // empty on success; names the file and the place
    bool ok() const { return error.empty(); }
    object* root() const { return roots.empty() ? nullptr : roots.front(); }
};

// Builds the prefab text under `parent` (null: at the top level). On failure nothing is left behind.
prefab_result build_prefab(world& w, std::string_view xml_text, std::string_view source_name,
                           object* parent = nullptr);
// Reads the prefab asset through the asset lookup and builds it.
prefab_result instantiate_prefab(world& w, asset_db& assets, std::string_view asset_path,
                                 object* parent = nullptr);

}  // namespace engine
