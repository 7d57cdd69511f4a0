#pragma once
// Scenes are prefab files loaded in single mode: the scene's objects replace every top-level
// object not kept across loads. The old objects go only once the new scene is built, so a scene
// that cannot be read or built leaves the current one standing. After a load the asset cache
// drops whatever nothing holds.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/prefab.h"

namespace engine {

class world;
class asset_db;

// Loads the scene at once; on failure the current scene stays and the error names the place.
prefab_result load_scene(world& w, asset_db& assets, std::string_view asset_path);

// A scene load under way, stepped by the frames after it starts: the first reads the scene
// through the world's asset lookup, the next builds it and replaces the current scene.
class scene_load {
public:
    const std::string& scene_name() const { return m_name; }
    // 0 at the start, 0.5 once read, exactly 1 once the scene stands; a failed load stays below 1.
    float progress() const { return m_progress; }
    bool is_done() const { return m_done; }
    bool failed() const { return !m_error.empty(); }
    // Why the load failed (the file and line for a scene that does not build); else empty.
    const std::string& error() const { return m_error; }

private:
    friend class scene_loading;
    std::string m_name;
    float m_progress = 0.0f;
    bool m_done = false;
    std::string m_error;
};

// Starts loading the scene asynchronously in single mode. The steps run on the main thread in
// later frames, in the order loads were started, and end with the world.
std::shared_ptr<const scene_load> load_scene_async(world& w, std::string_view asset_path);

// The asset path of the scene that stands now (the last one loaded); empty before any.
std::string active_scene_name(const world& w);

}  // namespace engine
