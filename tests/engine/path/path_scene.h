#pragma once
// Small walking scenes for the path tests: a floor (layer 10) with its top at y = 0 over
// x, z in [-10, 10], walls (layer 9) standing on it, and a path finder over the floor with
// 1 m cells, so cell centres sit at half metres (-9.5 ... 9.5).
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/path/path_finder.h"
#include "engine/path/path_requester.h"
#include "engine/physics/physics_scene.h"

namespace path_test {

constexpr int floor_layer = 10;
constexpr int wall_layer = 9;
constexpr int unit_layer = 13;
constexpr engine::layer_mask ground_mask =
    engine::layer_bit(10) | engine::layer_bit(15) | engine::layer_bit(16);

struct path_scene {
    engine::world w;
    engine::box_collider& floor = physics_test::box(w, "floor", {0, -0.5f, 0}, {20, 1, 20}, floor_layer);

    // A wall from (x0, z0) to (x1, z1), 3 m high.
    engine::box_collider& wall(float x0, float z0, float x1, float z1, const std::string& name = "wall") {
        return physics_test::box(w, name, {(x0 + x1) * 0.5f, 1.5f, (z0 + z1) * 0.5f}, {x1 - x0, 3, z1 - z0},
                                 wall_layer);
    }
    // The finder over the floor, scanned now.
    engine::path_finder& finder(int search_budget = 100000) {
        auto& f = w.create_object("graph").add_component<engine::path_finder>();
        f.m_center = {0, 2, 0};
        f.m_size = {20, 6, 20};
        f.m_ground_mask = ground_mask;
        f.m_obstacle_mask = engine::layer_bit(wall_layer);
        f.m_search_budget = search_budget;
        f.scan();
        return f;
    }
    engine::path_requester& requester(const std::string& name = "unit") {
        return w.create_object(name).add_component<engine::path_requester>();
    }
    // Asks for a path and steps one frame; the answer, or nothing when none came.
    std::optional<std::vector<glm::vec3>> path(engine::path_requester& r, glm::vec3 from, glm::vec3 to) {
        std::optional<std::vector<glm::vec3>> answer;
        r.request(from, to, [&answer](std::vector<glm::vec3> points) { answer = std::move(points); });
        w.step(1.0f / 60.0f);
        return answer;
    }
};

// Whether the segment between two points crosses the line z = 0 at some x below `x_max`.
inline bool crosses_z0_left_of(glm::vec3 a, glm::vec3 b, float x_max) {
    if ((a.z < 0) == (b.z < 0)) return false;
    const float t = a.z / (a.z - b.z);
    return a.x + (b.x - a.x) * t < x_max;
}

}  // namespace path_test
