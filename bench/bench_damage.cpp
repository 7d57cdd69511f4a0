// A frame in which each of a hundred live units strikes another once: the damage of the sample
// skills between the sample monsters (the bone knight's runes and buff included), beside the same
// frame without strikes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/floating_text_display.h"
#include "game/combat/skill.h"
#include "game/combat/skill_manager.h"
#include "game/core/sys.h"
#include "game/units/core/unit_ex.h"
#include "sample_units.h"

namespace {

constexpr float frame_time = 1.0f / 60;

void hundred_units_striking(benchmark::State& state) {
    const bool strike = state.range(0) != 0;
    engine::log::capture quiet;
    engine::world w;
    game::sys* root = bench::sample_root(w, state);
    if (!root) return;
    root->m_damage_text_manager = &w.create_object("numbers").add_component<engine::floating_text_display>();
    w.step(frame_time);
    const std::vector<game::unit_ex*> units = bench::hundred_monsters(*root);
    // Each monster's own skill, in the order of the monsters.
    const std::int32_t skills[] = {20000100, 20000200, 20000300, 20000400, 20000500};
    std::vector<std::shared_ptr<game::skill>> strikes;
    for (std::size_t i = 0; i < units.size(); ++i) {
        auto s = game::skill_manager::create_skill(skills[i % 5], 1);
        s->m_release = units[i];
        strikes.push_back(std::move(s));
    }
    for (auto _ : state) {
        if (strike)
            for (std::size_t i = 0; i < strikes.size(); ++i) {
                game::unit_ex* target = root->m_units[(i + 1) % root->m_units.size()].get();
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
