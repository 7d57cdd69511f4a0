// A frame of a hundred live units, each playing its action sets: the sample content's units, and
// units looping a set of a dozen commands every frame, which is mostly the command lookup.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/units/common_effect.h"
#include "game/units/unit_ex.h"
#include "sample_units.h"

namespace {

constexpr float frame_time = 1.0f / 60;

static void hundred_units_frame(benchmark::State& state) {
    engine::log::capture quiet;
    engine::world w;
    game::sys* root = bench::sample_root(w, state);
    if (!root) return;
    w.step(frame_time);
    bench::hundred_monsters(*root);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0)
            for (const auto& u : root->m_units)
                if (game::unit_ex* unit = u.get()) unit->action("attack");
        w.step(frame_time);
    }
}
BENCHMARK(hundred_units_frame)->Unit(benchmark::kMicrosecond);

// One description whose "loop" set runs its dozen commands at every step and starts again.
const char* const dozen_commands = R"(<unit>
  <actions name="loop">
    <atcion type="angle_lock" time="0"/>
    <atcion type="rot_speed" v0="12" time="0"/>
    <atcion type="super_armor" time="0"/>
    <atcion type="shield" v0="5" time="0"/>
    <atcion type="move_skill_time" v0="0.5" time="0"/>
    <atcion type="invincibility_time" v0="0.2" time="0"/>
    <atcion type="set_animator_float" v0="speed" v1="1.5" time="0"/>
    <atcion type="show_object" time="0"/>
    <atcion type="off_super_armor" time="0"/>
    <atcion type="angle_unlock" time="0"/>
    <atcion type="hide_ui" time="0"/>
    <atcion type="stop_music" time="0"/>
    <atcion type="restart" time="0"/>
  </actions>
</unit>)";

class one_description : public engine::asset_source {
public:
    std::optional<std::string> read(std::string_view path) override {
        if (path == "xml/unit/bench_dozen") return dozen_commands;
        return std::nullopt;
    }
    bool contains(std::string_view path) override { return path == "xml/unit/bench_dozen"; }
};

static void hundred_units_dozen_commands_frame(benchmark::State& state) {
    engine::log::capture quiet;
    engine::world w;
    w.service<engine::asset_db>().add_source(std::make_shared<one_description>());
    w.create_object("bus").add_component<game::cmessage_center>();
    w.create_object("sys").add_component<game::sys>();
    w.step(frame_time);
    game::unit_ex* first = nullptr;
    for (int i = 0; i < 100; ++i) {
        auto& u = w.create_object("unit_" + std::to_string(i)).add_component<game::unit_ex>();
        u.m_xml_asset = "xml/unit/bench_dozen";
        u.m_start_action = "loop";
        if (!first) first = &u;
    }
    w.step(frame_time);
    for (auto _ : state) {
        first->m_shield = 0.0f;
        w.step(frame_time);
    }
    if (first->m_shield != 5.0f) state.SkipWithError("the loop set did not play");
    state.SetItemsProcessed(state.iterations() * 100 * 13);
}
BENCHMARK(hundred_units_dozen_commands_frame)->Unit(benchmark::kMicrosecond);

// The same hundred units as receivers of 200 bus messages a frame, none of them a unit's.
static void hundred_units_two_hundred_messages_frame(benchmark::State& state) {
    engine::log::capture quiet;
    engine::world w;
    w.service<engine::asset_db>().add_source(std::make_shared<one_description>());
    auto& bus = w.create_object("bus").add_component<game::cmessage_center>();
    w.create_object("sys").add_component<game::sys>();
    for (int i = 0; i < 100; ++i)
        w.create_object("unit_" + std::to_string(i)).add_component<game::unit_ex>().m_xml_asset =
            "xml/unit/bench_dozen";
    w.step(frame_time);
    const std::string names[] = {"updata_res", "create_unit", "task_judge", "restart_ui_skill"};
    for (auto _ : state) {
        for (int m = 0; m < 200; ++m) bus.add_message(names[m % 4]);
        bus.dispatch(frame_time);
    }
}
BENCHMARK(hundred_units_two_hundred_messages_frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
