#pragma once
// What the unit benchmarks run on: the sample tables, a root with the bus, the shared effect
// library and a unit root, and a hundred of the sample monsters on a 2 m grid.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/world.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/units/core/common_effect.h"
#include "game/units/core/unit_ex.h"

namespace bench {

// The root, awake; null, with the benchmark skipped, when the tables do not load.
inline game::sys* sample_root(engine::world& w, benchmark::State& state) {
    w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
    std::string error;
    if (!game::game_data::instance().load_txt(error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    w.create_object("bus").add_component<game::cmessage_center>();
    engine::object& root_object = w.create_object("sys");
    auto& root = root_object.add_component<game::sys>();
    auto& shared = root_object.add_component<game::common_effect>();
    shared.m_xml_asset = "xml/unit/common_effect";
    root.m_common_effect = &shared;
    root.m_unit_root = &w.create_object("units");
    return &root;
}

// The sample monsters in turn, ten to a row.
inline std::vector<game::unit_ex*> hundred_monsters(game::sys& root) {
    const std::int32_t ids[] = {100101101, 100101102, 100101103, 100102101, 100103201};
    std::vector<game::unit_ex*> units;
    for (int i = 0; i < 100; ++i) {
        game::unit_ex* u = root.create_unit(ids[i % 5]);
        u->get_transform().set_position(
            {static_cast<float>(i % 10) * 2.0f, 0.0f, static_cast<float>(i / 10) * 2.0f});
        units.push_back(u);
    }
    return units;
}

}  // namespace bench
