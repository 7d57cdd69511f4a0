#pragma once
// The fight the AI benchmarks share: the first scene and the walled arena, the hero 8 m south of
// its centre, and a ring of the sample monsters round the hero inside the walls.
#include <cmath>
#include <cstdint>

#include "engine/assets/asset_db.h"
#include "engine/assets/prefab.h"
#include "engine/assets/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "game/app/boot.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/units/core/unit_assets.h"
#include "game/units/core/unit_ex.h"

inline game::unit_ex& arena_hero(engine::world& w) {
    game::add_input_names(w.service<engine::input>());
    auto& assets = w.service<engine::asset_db>();
    assets.set_builtin_root(DELVE_CONTENT_DIR);
    engine::load_scene(w, assets, "scene/main");
    w.step(1.0f / 60);
    const auto arena = game::read_text_asset("prefab/map/ai_arena");
    engine::build_prefab(w, arena.value_or("<prefab/>"), "prefab/map/ai_arena");
    game::unit_ex* hero = game::sys::instance()->create_unit(game::Constants::PlayerUnitId);
    hero->get_transform().set_position({0, 0, -8});
    hero->m_activate = true;
    return *hero;
}

// `first` (when not 0) stands in for the first monster's row, as a boss.
inline void monster_ring(game::sys& root, int count, std::int32_t first = 0) {
    const std::int32_t ids[] = {100101101, 100101102, 100101103, 100102101, 100103201};
    for (int i = 0; i < count; ++i) {
        game::unit_ex* u = root.create_unit(i == 0 && first != 0 ? first : ids[i % 5]);
        // The arena's south wall is 12 m behind the hero.
        const float angle = static_cast<float>(i) * 2.39996f;
        const float radius = 5.0f + 0.9f * static_cast<float>(i % 10);
        u->get_transform().set_position({std::cos(angle) * radius, 0, -8 + std::sin(angle) * radius * 0.8f});
        if (auto* cc = u->m_unit_controller.get()) cc->sync_transform();
    }
}
