// A hundred sample units in two camps trading arrows, bolts and novas through their effect
// objects for 600 frames: the median frame cost, and its ratio to the same armies held still
// (their AI off) without orders. summon_pile_up_frame: the same hundred put down on one spot and left to
// themselves, every body deep in the others (a player can summon a crowd onto one place):
// the median and the longest frame, to stay under 4 ms and 16.7 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/combat/skill.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/units/core/common_effect.h"
#include "game/units/core/unit_ex.h"
#include "sample_units.h"

namespace {

constexpr float frame_time = 1.0f / 60;
constexpr int frames = 600;
constexpr int per_side = 50;
constexpr std::int32_t archer = 100101103, lich = 100104301;

struct armies {
    engine::world w;
    game::sys* root = nullptr;
    std::vector<game::unit_ex*> archers, liches;
    std::vector<std::shared_ptr<game::skill>> skills;  // one per unit, by creation order

    // Empty when the armies stand ready, else why they do not. On one spot, every unit is put
    // down at the first archer's place; still, their AI is off.
    std::string build(bool one_spot, bool still) {
        w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
        std::string error;
        if (!game::game_data::instance().load_txt(error)) return error;
        w.create_object("bus").add_component<game::cmessage_center>();
        engine::object& root_object = w.create_object("sys");
        root = &root_object.add_component<game::sys>();
        auto& shared = root_object.add_component<game::common_effect>();
        shared.m_xml_asset = "xml/unit/common_effect";
        root->m_common_effect = &shared;
        root->m_unit_root = &w.create_object("units");
        w.step(frame_time);
        for (int i = 0; i < per_side; ++i) {
            const glm::vec3 archer_at =
                one_spot ? glm::vec3(0.0f) : glm::vec3(2.0f * (i % 10), 0.0f, 2.0f * (i / 10));
            const glm::vec3 lich_at = one_spot ? glm::vec3(0.0f) : archer_at + glm::vec3(0.0f, 0.0f, 10.0f);
            archers.push_back(enlist(archer, 0, archer_at, 1.0f));
            liches.push_back(enlist(lich, 1, lich_at, -1.0f));
        }
        for (int i = 0; i < per_side; ++i) {
            archers[i]->m_skill_targets = {liches[per_side - 1 - i]};
            liches[i]->m_skill_targets = {archers[per_side - 1 - i]};
        }
        w.step(frame_time);
        if (still) bench::hold_still(*root);
        for (int i = 1; i < 60; ++i) w.step(frame_time);  // past the entrances
        return {};
    }

    game::unit_ex* enlist(std::int32_t id, std::int32_t camp, glm::vec3 at, float facing_z) {
        game::unit_ex* u = root->create_unit(id);
        u->m_camp = camp;
        u->get_transform().set_position(at);
        u->get_transform().set_rotation(glm::quatLookAtLH(glm::vec3(0, 0, facing_z), glm::vec3(0, 1, 0)));
        auto s = std::make_shared<game::skill>();
        s->m_release = u;
        skills.push_back(s);
        return u;
    }

    // Every second each archer shoots, and each lich alternates a bolt and a nova.
    void order(int frame) {
        if (frame % 60 != 0) return;
        for (std::size_t i = 0; i < archers.size(); ++i) {
            archers[i]->action("attack", skills[2 * i]);
            liches[i]->action(frame % 120 == 0 ? "attack" : "skill_nova", skills[2 * i + 1]);
        }
    }

    // The cost of each frame, in microseconds, sorted.
    std::vector<double> frame_us(bool fighting) {
        std::vector<double> costs;
        costs.reserve(frames);
        for (int f = 0; f < frames; ++f) {
            const auto begin = std::chrono::steady_clock::now();
            if (fighting) order(f);
            w.step(frame_time);
            costs.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        }
        std::sort(costs.begin(), costs.end());
        return costs;
    }
};

static void hundred_units_trading_skills(benchmark::State& state) {
    engine::log::capture quiet;
    double fighting = 0.0, idle = 0.0;
    for (auto _ : state) {
        for (bool fight : {false, true}) {
            armies a;
            if (std::string error = a.build(false, !fight); !error.empty()) {
                state.SkipWithError(error.c_str());
                return;
            }
            (fight ? fighting : idle) = a.frame_us(fight)[frames / 2];
        }
    }
    state.counters["median_frame_us"] = fighting;
    state.counters["still_median_frame_us"] = idle;
    state.counters["ratio_to_still"] = idle > 0.0 ? fighting / idle : 0.0;
}
BENCHMARK(hundred_units_trading_skills)->Unit(benchmark::kMillisecond)->Iterations(1);

static void summon_pile_up_frame(benchmark::State& state) {
    engine::log::capture quiet;
    std::vector<double> costs;
    for (auto _ : state) {
        armies a;
        if (std::string error = a.build(true, false); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        costs = a.frame_us(false);
    }
    state.counters["median_frame_ms"] = costs[frames / 2] / 1000.0;
    state.counters["max_frame_ms"] = costs.back() / 1000.0;
}
BENCHMARK(summon_pile_up_frame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
