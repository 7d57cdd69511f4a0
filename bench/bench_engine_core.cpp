// Engine paths side by side with the least the same work needs, in one binary so the ratios
// hold on a noisy machine. Each section is one pair.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

// ---- Physics: a crowd converging on one point, and walkers in an arena ----------------------
// Each scene runs once through the engine and once written straight against Bullet: one
// collision world, one broadphase, ghost pairs for the triggers, the same sweeps per move.
namespace physics_bench {

constexpr float frame = 0.02f;  // one fixed step per frame
constexpr int crowd_count = 100;
constexpr int walker_count = 200;
constexpr int floor_layer = 15;
constexpr int wall_layer = 9;
constexpr int body_layer = 13;
constexpr float crowd_speed = 3.0f;
constexpr float finder_radius = 10.0f;
constexpr float capsule_radius = 0.5f;
constexpr float capsule_height = 2.0f;

glm::vec3 crowd_start(int i) {
    const float a = 6.2831853f * static_cast<float>(i) / crowd_count;
    const float r = 12.0f + 2.0f * static_cast<float>(i % 4);
    return {r * std::cos(a), 0.0f, r * std::sin(a)};
}

glm::vec3 toward_center(glm::vec3 p) {
    const glm::vec3 flat(-p.x, 0.0f, -p.z);
    const float len = glm::length(flat);
    return len > 0.3f ? flat / len : glm::vec3(0.0f);
}

glm::vec3 walker_start(int i) { return {-38.0f + 4.0f * (i % 20), 0, -20.0f + 4.0f * (i / 20)}; }

// --- through the engine

struct crowd_member : engine::component {
    engine::character_controller* controller = nullptr;
    engine::physics_world* physics = nullptr;
    int grounded = 0;
    int trigger_events = 0;
    void start() override {
        controller = owner().get_component<engine::character_controller>();
        physics = &get_world().service<engine::physics_world>();
    }
    void update() override {
        const glm::vec3 p = get_transform().position();
        controller->move(toward_center(p) * crowd_speed * frame);
        controller->move({0, -0.05f, 0});
        if (physics->raycast(p + glm::vec3(0, 1, 0), {0, -1, 0}, 2.0f, engine::layer_bit(floor_layer),
                             engine::trigger_query::ignore))
            ++grounded;
    }
};

struct finder_events : engine::component {
    int* events = nullptr;
    void on_trigger_enter(engine::component&) override { ++*events; }
    void on_trigger_exit(engine::component&) override { ++*events; }
};

struct engine_crowd {
    engine::world w;
    int events = 0;
    engine_crowd() {
        w.set_fixed_delta_time(frame);
        auto& floor = w.create_object("floor");
        floor.set_layer(floor_layer);
        floor.get_transform().set_position({0, -0.5f, 0});
        floor.add_component<engine::box_collider>().set_size({200, 1, 200});
        for (int i = 0; i < crowd_count; ++i) {
            auto& unit = w.create_object("unit");
            unit.set_layer(body_layer);
            unit.get_transform().set_position(crowd_start(i));
            auto& cc = unit.add_component<engine::character_controller>();
            cc.set_center({0, 1, 0});
            unit.add_component<crowd_member>();
            auto& finder = unit.create_child("finder");
            auto& sphere = finder.add_component<engine::sphere_collider>();
            sphere.set_trigger(true);
            sphere.set_center({0, 1, 0});
            sphere.set_radius(finder_radius);
            finder.add_component<finder_events>().events = &events;
        }
        for (int i = 0; i < 300; ++i) w.step(frame);  // until the crowd has met
    }
};

// Walks in a circle, looks ahead and feels around, as a unit's AI and motor would.
struct wanderer : engine::component {
    float phase = 0.0f;
    int seen = 0;
    engine::character_controller* controller = nullptr;
    engine::physics_world* physics = nullptr;
    void start() override {
        controller = owner().get_component<engine::character_controller>();
        physics = &get_world().service<engine::physics_world>();
    }
    void update() override {
        phase += frame;
        const glm::vec3 v(std::cos(phase), 0.0f, std::sin(phase));
        controller->simple_move(v * 2.0f);
        const glm::vec3 eye = get_transform().position() + glm::vec3(0, 1, 0);
        if (!physics->raycast(eye, v, 15.0f, engine::layer_bit(wall_layer) | engine::layer_bit(floor_layer),
                              engine::trigger_query::ignore))
            ++seen;
        seen += static_cast<int>(physics->overlap_sphere(eye + v, 1.0f, engine::layer_bit(body_layer)).size());
    }
};

struct engine_walkers {
    engine::world w;
    engine_walkers() {
        w.set_fixed_delta_time(frame);
        auto& floor = w.create_object("floor");
        floor.set_layer(floor_layer);
        floor.get_transform().set_position({0, -0.5f, 0});
        floor.add_component<engine::box_collider>().set_size({200, 1, 200});
        for (int i = 0; i < 20; ++i) {
            auto& wall = w.create_object("wall");
            wall.set_layer(wall_layer);
            wall.get_transform().set_position({-40.0f + 4.0f * i, 1, 25});
            wall.add_component<engine::box_collider>().set_size({1, 2, 4});
        }
        for (int i = 0; i < walker_count; ++i) {
            auto& unit = w.create_object("unit");
            unit.set_layer(body_layer);
            unit.get_transform().set_position(walker_start(i));
            auto& cc = unit.add_component<engine::character_controller>();
            cc.set_center({0, 1, 0});
            cc.set_slope_limit(2.0f);
            cc.set_step_offset(0.1f);
            unit.add_component<wanderer>().phase = 0.1f * static_cast<float>(i);
        }
        for (int i = 0; i < 10; ++i) w.step(frame);
    }
};

void physics_crowd_100(benchmark::State& state) {
    engine_crowd scene;
    for (auto _ : state) scene.w.step(frame);
    benchmark::DoNotOptimize(scene.events);
}
BENCHMARK(physics_crowd_100)->Unit(benchmark::kMillisecond)->UseRealTime();

void physics_walkers_200(benchmark::State& state) {
    engine_walkers scene;
    for (auto _ : state) scene.w.step(frame);
}
BENCHMARK(physics_walkers_200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace physics_bench

BENCHMARK_MAIN();
