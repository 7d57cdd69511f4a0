// A frame in which each of a hundred live units strikes another once: the damage of the sample
// skills between the sample monsters (the bone knight's runes and buff included), beside the same
// frame without strikes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/floating_text_display.h"
#include "game/combat/skill.h"
#include "game/combat/skill_manager.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/units/common_effect.h"
#include "game/units/unit_ex.h"

namespace {

constexpr float frame_time = 1.0f / 60;

void hundred_units_striking(benchmark::State& state) {
    const bool strike = state.range(0) != 0;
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
    root.m_damage_text_manager = &w.create_object("numbers").add_component<engine::floating_text_display>();
    w.step(frame_time);
    const std::int32_t ids[] = {100101101, 100101102, 100101103, 100102101, 100103201};
    const std::int32_t skills[] = {20000100, 20000200, 20000300, 20000400, 20000500};
    std::vector<std::shared_ptr<game::skill>> strikes;
    for (int i = 0; i < 100; ++i) {
        game::unit_ex* u = root.create_unit(ids[i % 5]);
        u->get_transform().set_position(
            {static_cast<float>(i % 10) * 2.0f, 0.0f, static_cast<float>(i / 10) * 2.0f});
        auto s = game::skill_manager::create_skill(skills[i % 5], 1);
        s->m_release = u;
        strikes.push_back(std::move(s));
    }
    for (auto _ : state) {
        if (strike)
            for (std::size_t i = 0; i < strikes.size(); ++i) {
                game::unit_ex* target = root.m_units[(i + 1) % root.m_units.size()].get();
                if (!target) continue;
                strikes[i]->release(*target, 1.0f, "hit");
                // Kept alive, so every frame strikes all hundred.
                target->m_data->set_hp(target->m_data->get_att(game::e_unit_attribute::e_max_hp));
            }
        w.step(frame_time);
    }
}
BENCHMARK(hundred_units_striking)->Arg(0)->Arg(1)->ArgName("strikes")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
