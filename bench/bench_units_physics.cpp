// One frame of 200 walking units: each moves its character controller, casts a line-of-sight
// ray and a sphere overlap, and plays an animator. Reports the cost of a whole world step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace {

// Builds a floor, a row of walls and a grid of units in one world, then times further steps of
// that world. The arena is set up before the timed loop; the measured work happens inside step,
// where each wanderer drives its controller and animator and makes two physics queries. Layer
// numbers tie the two halves together: arena assigns 9, 13 and 15, and the masks below select them
// again.
constexpr int unit_count = 200;
constexpr float frame = 1.0f / 60.0f;
constexpr engine::layer_mask sight_layers = engine::layer_bit(9) | engine::layer_bit(15);
constexpr engine::layer_mask body_layers = engine::layer_bit(13);

// A moving unit goes from idle to run to attack and back: a speed of 2 passes the 0.1 threshold,
// the trigger leaves run, and exit_time leads to idle. The parameter names must match the strings
// wanderer sets.
const char* controller_xml = R"(<animator_controller default="idle">
  <parameter name="speed" type="float"/>
  <parameter name="attack" type="trigger"/>
  <state name="idle" length="1.5" loop="true">
    <transition to="run"><condition parameter="speed" mode="greater" value="0.1"/></transition>
  </state>
  <state name="run" length="0.8" loop="true">
    <event time="0.2" name="step"/><event time="0.6" name="step"/>
    <transition to="attack"><condition parameter="attack" mode="if"/></transition>
    <transition to="idle"><condition parameter="speed" mode="less" value="0.1"/></transition>
  </state>
  <state name="attack" length="0.6">
    <event time="0.3" name="Hit"/>
    <transition to="idle" exit_time="1"/>
  </state>
</animator_controller>)";

// Walks in a circle, looks ahead and feels around, as a unit's AI and motor would.
struct wanderer : engine::component {
    float phase = 0.0f;
    int seen = 0;
    engine::character_controller* controller = nullptr;
    engine::animator* anim = nullptr;
    // Update uses both pointers directly, so the unit must carry a controller and an animator by
    // the time this runs.
    void start() override {
        controller = owner().get_component<engine::character_controller>();
        anim = owner().get_component<engine::animator>();
    }
    void update() override {
        phase += time().delta_time;
        const glm::vec3 v(std::cos(phase), 0.0f, std::sin(phase));
        controller->simple_move(v * 2.0f);
        anim->set_float("speed", 2.0f);
        // True for half a second in every one and a half: phase 1.6 gives 3 and sets the trigger,
        // phase 1.0 gives 2 and does not.
        if (static_cast<int>(phase * 2.0f) % 3 == 0) anim->set_trigger("attack");
        auto& physics = get_world().service<engine::physics_world>();
        const glm::vec3 eye = get_transform().position() + glm::vec3(0, 1, 0);
        if (!physics.raycast(eye, v, 15.0f, sight_layers, engine::trigger_query::ignore)) ++seen;
        seen += static_cast<int>(physics.overlap_sphere(eye + v, 1.0f, body_layers).size());
    }
};

struct arena {
    engine::world w;
    arena() {
        auto& floor = w.create_object("floor");
        floor.set_layer(15);
        floor.get_transform().set_position({0, -0.5f, 0});
        floor.add_component<engine::box_collider>().set_size({200, 1, 200});
        for (int i = 0; i < 20; ++i) {
            auto& wall = w.create_object("wall");
            wall.set_layer(9);
            wall.get_transform().set_position({-40.0f + 4.0f * i, 1, 25});
            wall.add_component<engine::box_collider>().set_size({1, 2, 4});
        }
        auto controller = engine::parse_animator_controller(controller_xml, "bench").controller;
        for (int i = 0; i < unit_count; ++i) {
            auto& unit = w.create_object("unit");
            unit.set_layer(13);
            // Twenty units to a row, 4 apart: unit 45 is in column 5 of row 2, so it stands at x
            // -18, z -12.
            unit.get_transform().set_position({-38.0f + 4.0f * (i % 20), 0, -20.0f + 4.0f * (i / 20)});
            auto& cc = unit.add_component<engine::character_controller>();
            cc.set_center({0, 1, 0});
            cc.set_slope_limit(2.0f);
            cc.set_step_offset(0.1f);
            unit.add_component<engine::animator>().set_controller(controller);
            // Staggered phases turn the units different ways and spread their attack triggers over
            // different frames.
            unit.add_component<wanderer>().phase = 0.1f * static_cast<float>(i);
        }
        // These steps stay outside the timed loop, so the measurement does not begin with the
        // world's first frames.
        for (int i = 0; i < 10; ++i) w.step(frame);
    }
};

void bm_frame_with_200_units(benchmark::State& state) {
    arena a;
    for (auto _ : state) a.w.step(frame);
    state.counters["units"] = unit_count;
}
BENCHMARK(bm_frame_with_200_units)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
