// Engine core paths measured beside a plain baseline in the same run, so the ratio holds on a
// noisy machine.
#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/core/cmessage_center.h"

namespace {

// ---- Bus: 500 receivers, 200 messages a frame ------------------------------------------------
// The baseline makes the same 200 records and calls every receiver's handler through the
// interface in a plain loop: what is left over is the bus's own bookkeeping. The handler is kept
// out of line, or the compiler inlines it into the baseline (it sees the only override there),
// which no call through the bus from the game's other files can do.

struct bus_receiver : engine::component, game::IMessage {
    int hits = 0;
    [[gnu::noinline]] void message(game::s_message& m) override {
        // Receivers compare the name first and return, as the game's do.
        if (m.m_type == "hit_me") ++hits;
    }
};

constexpr int k_bus_receivers = 500;
constexpr int k_bus_messages = 200;
const char* const k_bus_names[] = {"updata_res", "create_unit", "task_judge", "restart_ui_skill"};

std::vector<game::IMessage*> add_bus_receivers(engine::world& w) {
    std::vector<game::IMessage*> receivers;
    for (int i = 0; i < k_bus_receivers; ++i)
        receivers.push_back(&w.create_object("r").add_component<bus_receiver>());
    return receivers;
}

void bus_500x200(benchmark::State& state) {
    engine::world w;
    auto& bus = w.create_object("bus").add_component<game::cmessage_center>();
    for (game::IMessage* r : add_bus_receivers(w)) bus.add_handle(r);
    for (auto _ : state) {
        for (int m = 0; m < k_bus_messages; ++m) bus.add_message(k_bus_names[m % std::size(k_bus_names)]);
        bus.dispatch(1.0f / 60.0f);
    }
}
BENCHMARK(bus_500x200)->Unit(benchmark::kMicrosecond);

void bus_500x200_plain_loop(benchmark::State& state) {
    engine::world w;
    const std::vector<game::IMessage*> receivers = add_bus_receivers(w);
    std::vector<std::shared_ptr<game::s_message>> messages;
    for (auto _ : state) {
        for (int m = 0; m < k_bus_messages; ++m)
            messages.push_back(std::make_shared<game::s_message>(k_bus_names[m % std::size(k_bus_names)]));
        for (const auto& msg : messages)
            for (game::IMessage* r : receivers) r->message(*msg);
        messages.clear();
    }
}
BENCHMARK(bus_500x200_plain_loop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
