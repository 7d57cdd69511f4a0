#pragma once
// The path benchmarks' map: 64 m x 64 m of 1 m cells, a floor (layer 10) and five rows of walls
// (layer 9), each with one 3 m gap, the gaps on alternate sides, so routes wind from row to
// row; and units that each ask for a path to the middle every half second, as chasers do.
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/path/path_finder.h"
#include "engine/path/path_requester.h"
#include "engine/path/path_smoother.h"
#include "engine/physics/collider.h"

namespace path_bench {

constexpr float k_half = 32.0f;
constexpr float k_frame = 1.0f / 60.0f;

inline engine::object& add_box(engine::world& w, glm::vec3 center, glm::vec3 size, int layer) {
    auto& o = w.create_object("box");
    o.get_transform().set_position(center);
    o.set_layer(layer);
    o.add_component<engine::box_collider>().set_size(size);
    return o;
}

inline void add_wall(engine::world& w, float x0, float x1, float z) {
    add_box(w, {(x0 + x1) * 0.5f, 1.5f, z}, {x1 - x0, 3, 1}, 9);
}

inline engine::path_finder& build_map(engine::world& w, int search_budget) {
    add_box(w, {0, -0.5f, 0}, {2 * k_half, 1, 2 * k_half}, 10);
    for (int row = 0; row < 5; ++row) {
        const float z = -24.0f + 12.0f * static_cast<float>(row);
        const float gap = row % 2 == 0 ? -26.0f : 26.0f;
        add_wall(w, -k_half, gap - 1.5f, z);
        add_wall(w, gap + 1.5f, k_half, z);
    }
    auto& f = w.create_object("graph").add_component<engine::path_finder>();
    f.m_center = {0, 2, 0};
    f.m_size = {2 * k_half, 6, 2 * k_half};
    f.m_ground_mask = engine::layer_bit(10);
    f.m_obstacle_mask = engine::layer_bit(9);
    f.m_search_budget = search_budget;
    return f;
}

// Each unit asks again half a second after its last answer, starting at a random moment.
struct chaser : engine::component {
    glm::vec3 home{0.0f};
    double next = 0.0;
    std::vector<glm::vec3> path;
    void update() override {
        if (time().time < next) return;
        next = time().time + 0.5;
        owner().get_component<engine::path_requester>()->request(
            home, {0.5f, 0, 6.5f}, [this](std::vector<glm::vec3> p) { path = std::move(p); });
    }
};

inline void add_chasers(engine::world& w, int count) {
    for (int i = 0; i < count; ++i) {
        auto& o = w.create_object("unit" + std::to_string(i));
        o.add_component<engine::path_requester>();
        o.add_component<engine::path_smoother>();
        auto& c = o.add_component<chaser>();
        c.home = {engine::random::range(-k_half + 1, k_half - 1), 0,
                  engine::random::range(-k_half + 1, k_half - 1)};
        c.next = engine::random::range(0.0f, 0.5f);
    }
}

}  // namespace path_bench
