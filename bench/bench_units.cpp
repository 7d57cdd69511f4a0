// A frame of a hundred live units from the sample content, each playing its action sets.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/units/common_effect.h"
#include "game/units/unit_ex.h"

static void hundred_units_frame(benchmark::State& state) {
    engine::log::capture quiet;
    engine::world w;
    w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
    std::string error;
    if (!game::game_data::instance().load_txt(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    w.create_object("bus").add_component<game::cmessage_center>();
    engine::object& root_object = w.create_object("sys");
    auto& root = root_object.add_component<game::sys>();
    auto& shared = root_object.add_component<game::common_effect>();
    shared.m_xml_asset = "xml/unit/common_effect";
    root.m_common_effect = &shared;
    root.m_unit_root = &w.create_object("units");
    w.step(1.0f / 60);
    const std::int32_t ids[] = {100101101, 100101102, 100101103, 100102101, 100103201};
    for (int i = 0; i < 100; ++i) {
        game::unit_ex* u = root.create_unit(ids[i % 5]);
        u->get_transform().set_position(
            {static_cast<float>(i % 10) * 2.0f, 0.0f, static_cast<float>(i / 10) * 2.0f});
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0)
            for (const auto& u : root.m_units)
                if (game::unit_ex* unit = u.get()) unit->action("attack");
        w.step(1.0f / 60);
    }
}
BENCHMARK(hundred_units_frame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
