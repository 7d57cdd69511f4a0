#pragma once
// A fresh world on the sample content's first scene, with an in-memory key-value store. The
// system language is English, whatever the machine's locale; a test of the language choice sets
// its own.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/assets/asset_db.h"
#include "engine/assets/scene.h"
#include "engine/core/application.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "game/core/sys.h"

namespace game::testing {

struct game_world {
    engine::world w;
    engine::kv_store& store = w.service<engine::kv_store>();
    engine::asset_db& assets = w.service<engine::asset_db>();

    game_world() {
        assets.set_builtin_root(DELVE_CONTENT_DIR);
        w.service<engine::application>().set_system_locale("en_US.UTF-8");
    }

    // Builds the first scene; its creation steps run at once, its start-up on the first frame.
    engine::prefab_result load_main_scene() { return engine::load_scene(w, assets, "scene/main"); }
    // Starts the game the way `delve` does: the first scene, then its start-up in the first
    // frame, which must finish, then the engine's one "not paused" notice. The root it started.
    sys& start() {
        const engine::prefab_result scene = load_main_scene();
        EXPECT_TRUE(scene.ok()) << scene.error;
        frames(1);
        sys* root = sys::instance();
        if (root == nullptr) throw std::runtime_error("the first scene made no root object");
        EXPECT_TRUE(root->startup_done()) << root->startup_error();
        w.notify_application_pause(false);
        return *root;
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) w.step(dt);
    }
};

}  // namespace game::testing
