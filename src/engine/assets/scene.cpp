/*
 * Swaps the world's top-level objects for those built from a scene's prefab text, either at once
 * or in two steps queued on the main thread. Both ways meet in replace_scene, which builds first
 * and destroys the old objects only on success. The queued way shares one scene_load between the
 * caller, who sees it as const, and the steps that write its progress, error and done flag.
 */
#include "engine/assets/scene.h"

#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/world.h"
#include "engine/store/frame_batch.h"

namespace engine {
namespace {

struct active_scene {
    std::string name;
};

// Builds the scene beside the current one; only when it is whole do the old objects go, before
// any awake of the new ones runs.
prefab_result replace_scene(world& w, asset_db& assets, std::string_view text, std::string_view asset_path) {
    // What the old scene saved is committed before it goes, not after a long build.
    if (frame_batch* frame = w.find_service<frame_batch>()) frame->close_now();
    // Listed before the build, since afterwards the new roots would stand among w.roots() too. The
    // pointers are weak, so an object that goes in the meantime is skipped.
    std::vector<weak<object>> old;
    for (const auto& r : w.roots())
        if (!r->is_destroying() && !w.is_kept_across_loads(*r)) old.emplace_back(r.get());
    prefab_result built;
    {
        world::construction_scope scope(w);
        built = build_prefab(w, text, asset_path);
        if (built.ok())
            for (const auto& o : old)
                if (object* gone = o.get()) w.destroy(*gone);
    }
    if (!built.ok()) return built;
    w.service<active_scene>().name = std::string(asset_path);
    assets.unload_unused();
    return built;
}

}  // namespace

prefab_result load_scene(world& w, asset_db& assets, std::string_view asset_path) {
    auto text = assets.read_text(asset_path);
    if (!text) {
        prefab_result r;
        r.error = std::string(asset_path) + ": no such asset";
        return r;
    }
    return replace_scene(w, assets, *text, asset_path);
}

class scene_loading {
public:
    static std::shared_ptr<const scene_load> start(world& w, std::string_view asset_path) {
        auto load = std::make_shared<scene_load>();
        load->m_name = std::string(asset_path);
        // The closure's copy of load keeps the record alive even if the caller drops the returned
        // pointer.
        w.service<main_thread_queue>().post([&w, load] { read(w, load); });
        return load;
    }

private:
    static void read(world& w, const std::shared_ptr<scene_load>& load) {
        auto text = w.service<asset_db>().read_text(load->m_name);
        if (!text) return fail(*load, load->m_name + ": no such asset");
        load->m_progress = 0.5f;
        // The text moves into the closure because the local is gone by the time the build runs.
        w.service<main_thread_queue>().post([&w, load, text = std::move(*text)] { build(w, *load, text); });
    }

    static void build(world& w, scene_load& load, const std::string& text) {
        const prefab_result built = replace_scene(w, w.service<asset_db>(), text, load.m_name);
        if (!built.ok()) return fail(load, built.error);
        load.m_progress = 1.0f;
        load.m_done = true;
    }

    // Progress stays where it was, 0 after a failed read and 0.5 after a failed build, while done
    // is set so that waiting on is_done() ends.
    static void fail(scene_load& load, std::string cause) {
        load.m_error = std::move(cause);
        load.m_done = true;
    }
};

std::shared_ptr<const scene_load> load_scene_async(world& w, std::string_view asset_path) {
    return scene_loading::start(w, asset_path);
}

std::string active_scene_name(const world& w) {
    const auto* scene = w.find_service<active_scene>();
    return scene ? scene->name : std::string();
}

}  // namespace engine
