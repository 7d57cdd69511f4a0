// Bus dispatch in the shape of a busy map: 500 receivers, 200 messages a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/core/cmessage_center.h"

namespace {

struct receiver : engine::component, game::IMessage {
    int hits = 0;
    void message(game::s_message& m) override {
        // Receivers compare the name first and return, as the game's do.
        if (m.m_type == "hit_me") ++hits;
    }
};

void bus_frame_500_receivers_200_messages(benchmark::State& state) {
    engine::world w;
    auto& bus = w.create_object("bus").add_component<game::cmessage_center>();
    for (int i = 0; i < 500; ++i) bus.add_handle(&w.create_object("r").add_component<receiver>());
    const std::vector<std::string> names = {"updata_res", "create_unit", "task_judge", "restart_ui_skill"};
    for (auto _ : state) {
        for (int m = 0; m < 200; ++m) bus.add_message(names[static_cast<std::size_t>(m) % names.size()]);
        bus.dispatch(1.0f / 60.0f);
    }
    state.SetLabel("per frame");
}
BENCHMARK(bus_frame_500_receivers_200_messages)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
