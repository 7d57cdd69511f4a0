#pragma once
// A fresh world on the sample content's first scene, with an in-memory key-value store.
#include <gtest/gtest.h>

#include "engine/assets/asset_db.h"
#include "engine/assets/prefab.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"

namespace game::testing {

struct game_world {
    engine::world w;
    engine::kv_store& store = w.service<engine::kv_store>();
    engine::asset_db& assets = w.service<engine::asset_db>();

    game_world() { assets.set_builtin_root(DELVE_CONTENT_DIR); }

    // Builds the first scene; its creation steps run at once, its start-up on the first frame.
    engine::prefab_result load_main_scene() { return engine::load_scene(w, assets, "scene/main"); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) w.step(dt);
    }
};

}  // namespace game::testing
