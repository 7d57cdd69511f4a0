// A hundred sample units in two camps trading arrows, bolts and novas through their effect
// objects for 600 frames: the median frame cost, and its ratio to the same armies standing idle.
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

namespace {

constexpr float frame_time = 1.0f / 60;
constexpr int frames = 600;
constexpr int per_side = 50;
constexpr std::int32_t archer = 100101103, lich = 100104301;

// The world is a member, so every unit, skill and target pointer held here stays within one army's
// lifetime, and a fresh instance starts from nothing.
struct armies {
    engine::world w;
    game::sys* root = nullptr;
    std::vector<game::unit_ex*> archers, liches;
    std::vector<std::shared_ptr<game::skill>> skills;  // one per unit, by creation order

    // Empty when the armies stand ready, else why they do not.
    std::string build() {
        w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
        std::string error;
        // A failed load returns before any object is created, leaving root null and both unit
        // lists empty.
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
            // Each camp stands in rows of ten, 2 apart: i = 23 puts an archer at x 6, z 4 and its
            // lich at x 6, z 14. Archers fill z 0 to 8 and face +z, liches fill z 10 to 18 and
            // face -z.
            archers.push_back(enlist(archer, 0, {2.0f * (i % 10), 0.0f, 2.0f * (i / 10)}, 1.0f));
            liches.push_back(enlist(lich, 1, {2.0f * (i % 10), 0.0f, 10.0f + 2.0f * (i / 10)}, -1.0f));
        }
        // Targets need a second pass because archer 0 aims at lich 49, which exists only once both
        // lists are full. The pairing is mutual: lich 49 aims back at archer 0.
        for (int i = 0; i < per_side; ++i) {
            archers[i]->m_skill_targets = {liches[per_side - 1 - i]};
            liches[i]->m_skill_targets = {archers[per_side - 1 - i]};
        }
        for (int i = 0; i < 60; ++i) w.step(frame_time);  // past the entrances
        return {};
    }

    game::unit_ex* enlist(std::int32_t id, std::int32_t camp, glm::vec3 at, float facing_z) {
        game::unit_ex* u = root->create_unit(id);
        u->m_camp = camp;
        u->get_transform().set_position(at);
        u->get_transform().set_rotation(glm::quatLookAtLH(glm::vec3(0, 0, facing_z), glm::vec3(0, 1, 0)));
        auto s = std::make_shared<game::skill>();
        // The unit keeps this one skill object for every action it is ordered to take, so the
        // timed frames create no skills here.
        s->m_release = u;
        skills.push_back(s);
        return u;
    }

    // Every second each archer shoots, and each lich alternates a bolt and a nova.
    void order(int frame) {
        // Over 600 frames this lets ten orders through, at 0, 60 and so on to 540; the liches
        // attack on five of them and cast the nova on the other five.
        if (frame % 60 != 0) return;
        for (std::size_t i = 0; i < archers.size(); ++i) {
            // Creation alternated archer and lich, so pair i owns skills 2i and 2i + 1.
            archers[i]->action("attack", skills[2 * i]);
            liches[i]->action(frame % 120 == 0 ? "attack" : "skill_nova", skills[2 * i + 1]);
        }
    }

    // The median cost of one frame, in microseconds.
    double median_frame_us(bool fighting) {
        std::vector<double> costs;
        costs.reserve(frames);
        for (int f = 0; f < frames; ++f) {
            const auto begin = std::chrono::steady_clock::now();
            // Giving orders is inside the timed span, but it touches only ten frames of 600, so
            // the median mostly shows the frames between orders.
            if (fighting) order(f);
            w.step(frame_time);
            costs.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        }
        // Only the middle element needs its sorted place; with 600 costs, index 300 is the upper
        // of the two middle ones.
        std::nth_element(costs.begin(), costs.begin() + frames / 2, costs.end());
        return costs[frames / 2];
    }
};

static void hundred_units_trading_skills(benchmark::State& state) {
    engine::log::capture quiet;
    double fighting = 0.0, idle = 0.0;
    for (auto _ : state) {
        for (bool fight : {false, true}) {
            // Declared inside the loop so that the idle world is destroyed before the fighting one
            // is built.
            armies a;
            if (std::string error = a.build(); !error.empty()) {
                state.SkipWithError(error.c_str());
                return;
            }
            (fight ? fighting : idle) = a.median_frame_us(fight);
        }
    }
    state.counters["median_frame_us"] = fighting;
    state.counters["idle_median_frame_us"] = idle;
    state.counters["ratio_to_idle"] = idle > 0.0 ? fighting / idle : 0.0;
}
// The time reported for the single iteration includes building both worlds, so the counters carry
// the result.
BENCHMARK(hundred_units_trading_skills)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
