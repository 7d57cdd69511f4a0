/*
 * Checks how a walking grid is read from physics colliders and then searched. A scan reads the
 * physics world as it stands at that moment, so colliders placed later reach the cells through
 * update. The tests then ask single cells for walkability, height, links and area, and watch the
 * version counter to tell whether an update touched anything. They share floor_settings, whose 1 m
 * cells put the centres at coordinates such as 0.5 and -9.5.
 */
#include "engine/path/grid_graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/path/grid_search.h"
#include "engine/path/path_scene.h"
#include "engine/physics/character_controller.h"

namespace {

using namespace path_test;
using engine::grid_graph;
using engine::grid_settings;

// The area runs from -10 to 10 on x and z and from -1 to 5 on y, which gives 20 by 20 cells. Its
// bottom, -1, is the height expected of a cell without ground. Climb and agent height keep their
// defaults.
grid_settings floor_settings(float agent_radius = 0.5f) {
    grid_settings s;
    s.area = engine::bounds::from_center_size({0, 2, 0}, {20, 6, 20});
    s.cell_size = 1.0f;
    s.agent_radius = agent_radius;
    s.ground = ground_mask;
    s.obstacles = engine::layer_bit(wall_layer);
    return s;
}

int cell(const grid_graph& g, float x, float z) { return g.cell_at({x, 0, z}); }

// An empty walkable makes the graph read the colliders around the box again; true or false
// overrides what physics says there.
void update_one(grid_graph& g, engine::physics_world& physics, engine::bounds box,
                std::optional<bool> walkable = std::nullopt) {
    g.update(physics, {engine::graph_update_object{box, walkable}});
}

// One floor with something of every kind standing on it, read cell by cell.
TEST(grid_graph, scan_reads_ground_below_and_obstacles_within_the_agent_radius) {
    engine::world w;
    auto& physics = w.service<engine::physics_world>();
    // The floor stops at x = 8: the last two columns have no ground.
    physics_test::box(w, "floor", {-1, -0.5f, 0}, {18, 1, 20}, floor_layer);
    physics_test::box(w, "wall", {0.2f, 1.5f, 0}, {1, 3, 6}, wall_layer);  // x in [-0.3, 0.7]
    physics_test::placed(w, "unit", {-5.5f, 1, 5.5f}, unit_layer)
        .add_component<engine::character_controller>();
    physics_test::sphere(w, "zone", {5.5f, 1, 5.5f}, 1.0f, wall_layer, true);
    // The undersides of the two beams are at 1.3 and 2.5 m, so the default agent height must lie
    // between them for the two beam rows to differ.
    physics_test::box(w, "low beam", {2.5f, 1.5f, 7.5f}, {1, 0.4f, 1}, wall_layer);
    physics_test::box(w, "high beam", {-2.5f, 2.6f, 7.5f}, {1, 0.2f, 1}, wall_layer);
    physics_test::box(w, "platform", {-6.5f, 0.1f, -6.5f}, {3, 0.2f, 3}, 16);
    physics_test::box(w, "block", {6.5f, 0.5f, -6.5f}, {3, 1, 3}, 15);

    grid_graph g(floor_settings());
    g.scan(physics);

    struct row {
        const char* what;
        float x, z;
        bool walkable;
        float height;
    };
    const row rows[] = {
        {"open floor", -5.5f, -1.5f, true, 0.0f},
        {"under the wall", 0.5f, 0.5f, false, 0.0f},
        {"0.2 m from the wall, inside the radius", -0.5f, 0.5f, false, 0.0f},
        {"0.8 m from the wall", 1.5f, 0.5f, true, 0.0f},
        {"under a unit", -5.5f, 5.5f, true, 0.0f},
        {"inside an obstacle-layer trigger", 5.5f, 5.5f, true, 0.0f},
        {"under a beam lower than the agent", 2.5f, 7.5f, false, 0.0f},
        {"under a beam above the agent", -2.5f, 7.5f, true, 0.0f},
        {"on a platform of another ground layer", -6.5f, -6.5f, true, 0.2f},
        {"on a block of the third ground layer", 6.5f, -6.5f, true, 1.0f},
        {"past the end of the floor", 9.5f, 0.5f, false, -1.0f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        const int c = cell(g, r.x, r.z);
        ASSERT_NE(c, grid_graph::no_cell);
        EXPECT_EQ(g.walkable(c), r.walkable);
        EXPECT_NEAR(g.cell_center(c).y, r.height, 1e-3f);
    }
    // A 0.2 m step is climbed, a 1 m block is not: it is a walkable island of its own.
    EXPECT_EQ(g.area(cell(g, -6.5f, -6.5f)), g.area(cell(g, -3.5f, -3.5f)));
    EXPECT_NE(g.area(cell(g, 6.5f, -6.5f)), g.area(cell(g, 3.5f, -3.5f)));
}

TEST(grid_graph, a_diagonal_needs_both_side_cells_free) {
    engine::world w;
    auto& physics = w.service<engine::physics_world>();
    physics_test::box(w, "floor", {0, -0.5f, 0}, {20, 1, 20}, floor_layer);
    // The post covers x from 0.05 to 0.95 and z from -0.95 to -0.05. With a radius of 0.1 the
    // neighbouring centres, 0.55 m away, stay free.
    physics_test::box(w, "post", {0.5f, 1, -0.5f}, {0.9f, 2, 0.9f}, wall_layer);  // fills one cell
    grid_graph g(floor_settings(0.1f));
    g.scan(physics);

    // These masks repeat the graph's own bit order for its links; a change of that order has to be
    // made here too, or the checks would read other directions.
    constexpr std::uint8_t to_plus_x_plus_z = 1u << 4;
    ASSERT_FALSE(g.walkable(cell(g, 0.5f, -0.5f)));
    // From (-0.5, -0.5) to (0.5, 0.5): one side is the post.
    EXPECT_FALSE(g.links(cell(g, -0.5f, -0.5f)) & to_plus_x_plus_z);
    EXPECT_EQ(g.links(cell(g, -3.5f, -3.5f)), 0xff);  // open ground links all eight ways
    // Both sides free but the post itself is the diagonal neighbour.
    constexpr std::uint8_t to_plus_x_minus_z = 1u << 7;
    EXPECT_FALSE(g.links(cell(g, -0.5f, 0.5f)) & to_plus_x_minus_z);
    // The first pair the other way round is refused too.
    constexpr std::uint8_t to_minus_x_minus_z = 1u << 6;
    EXPECT_FALSE(g.links(cell(g, 0.5f, 0.5f)) & to_minus_x_minus_z);
}

TEST(grid_graph, an_update_reads_only_the_cells_an_obstacle_in_its_box_can_reach) {
    path_scene s;
    auto& physics = s.w.service<engine::physics_world>();
    grid_graph g(floor_settings());
    g.scan(physics);
    const std::uint64_t scanned = g.version();
    s.wall(-3.2f, -0.5f, 3, 0.5f);
    s.wall(-3, 5.5f, 3, 6.5f, "unseen");  // outside the update's box: stays unread

    // The box is the wall's own footprint. The centre at -3.5 lies 0.3 m outside it, so the update
    // has to reach beyond the box by the 0.5 m radius to close that cell.
    update_one(g, physics, {{-3.2f, 0, -0.5f}, {3, 3, 0.5f}});
    EXPECT_GT(g.version(), scanned);
    EXPECT_FALSE(g.walkable(cell(g, 0.5f, 0.5f)));
    EXPECT_FALSE(g.walkable(cell(g, -3.5f, 0.5f)));  // within the radius beyond the box's edge
    EXPECT_TRUE(g.walkable(cell(g, 0.5f, 6.5f)));

    // Forced open, a wall's cells link again; forced closed, open floor blocks.
    update_one(g, physics, {{-3.2f, 0, -0.5f}, {3, 3, 0.5f}}, true);
    EXPECT_TRUE(g.walkable(cell(g, 0.5f, 0.5f)));
    update_one(g, physics, {{-10, 0, 8}, {10, 3, 10}}, false);
    EXPECT_FALSE(g.walkable(cell(g, 0.5f, 9.5f)));
    // A box far off the grid touches nothing.
    const std::uint64_t before = g.version();
    // Neither 1e30 nor NaN converts to an int with a defined result, so such corners must be dealt
    // with before they become cell indices. The version is the witness that no cell changed.
    update_one(g, physics, {{1e30f, 0, 1e30f}, {2e30f, 1, 2e30f}});
    update_one(g, physics, {{std::nanf(""), 0, 0}, {1, 1, 1}});
    EXPECT_EQ(g.version(), before);
}

TEST(grid_graph, nearest_walkable_finds_the_closest_cell_centre_from_anywhere) {
    path_scene s;
    s.wall(-2.2f, -2.2f, 2.2f, 2.2f);  // with the radius, blocks the cells from -2.5 to 2.5
    grid_graph g(floor_settings());
    g.scan(s.w.service<engine::physics_world>());

    EXPECT_EQ(g.nearest_walkable({-5.2f, 0, 3.7f}), cell(g, -5.2f, 3.7f));  // on a free cell: that cell
    // From the wall's middle, slightly off-centre toward +x, the nearest free cells are on +x.
    const glm::vec3 from_inside = g.cell_center(g.nearest_walkable({0.4f, 0, 0.1f}));
    EXPECT_FLOAT_EQ(from_inside.x, 3.5f);
    EXPECT_FLOAT_EQ(from_inside.z, 0.5f);
    const glm::vec3 from_outside = g.cell_center(g.nearest_walkable({-30, 0, 4.2f}));
    EXPECT_FLOAT_EQ(from_outside.x, -9.5f);
    EXPECT_FLOAT_EQ(from_outside.z, 4.5f);
    EXPECT_EQ(g.nearest_walkable({std::nanf(""), 0, 0}), grid_graph::no_cell);

    // Construction alone gives no walkable cells; until a scan has run, the lookup finds none.
    grid_graph unscanned(floor_settings());
    EXPECT_EQ(unscanned.nearest_walkable({0, 0, 0}), grid_graph::no_cell);
}

TEST(grid_settings, problem_names_what_makes_no_grid) {
    struct row {
        const char* what;
        // Each row spoils one field of settings that were valid, so the message can be traced to
        // that field.
        void (*spoil)(grid_settings&);
        const char* problem;
    };
    // The tiny-cell row asks for 20 / 0.001 = 20,000 columns and as many rows, 400 million cells.
    // The NaN row needs a check that NaN cannot slip past, since NaN is neither above nor below 0.
    const row rows[] = {
        {"flat area", [](grid_settings& s) { s.area.max.y = s.area.min.y; }, "the area has no volume"},
        {"infinite area", [](grid_settings& s) { s.area.max.x = std::numeric_limits<float>::infinity(); },
         "the area is not finite"},
        {"zero cell", [](grid_settings& s) { s.cell_size = 0; }, "the cell size must be above 0"},
        {"NaN cell", [](grid_settings& s) { s.cell_size = std::numeric_limits<float>::quiet_NaN(); },
         "the cell size must be above 0"},
        {"tiny cells", [](grid_settings& s) { s.cell_size = 0.001f; },
         "the area holds more than 4 million cells"},
        {"no radius", [](grid_settings& s) { s.agent_radius = 0; }, "the agent radius must be above 0"},
        {"short agent", [](grid_settings& s) { s.agent_height = 0.5f; },
         "the agent height must be at least twice its radius"},
        {"negative climb", [](grid_settings& s) { s.max_climb = -1; }, "the climb must not be negative"},
        {"no ground", [](grid_settings& s) { s.ground = 0; }, "no ground layers"},
        {"ground blocks", [](grid_settings& s) { s.obstacles |= engine::layer_bit(10); },
         "a layer is both ground and obstacle"},
    };
    EXPECT_EQ(floor_settings().problem(), "");
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        grid_settings s = floor_settings();
        r.spoil(s);
        EXPECT_EQ(s.problem(), r.problem);
    }
}

TEST(grid_search, finds_the_shortest_route_without_flooding_open_ground_and_resumes_where_it_stopped) {
    path_scene s;
    grid_graph g(floor_settings());
    g.scan(s.w.service<engine::physics_world>());
    const int a = cell(g, -9.5f, -9.5f), b = cell(g, 9.5f, 3.5f);

    engine::grid_search whole;
    whole.begin(g, a, b);
    int expanded = 0;
    ASSERT_EQ(whole.run(1 << 30, expanded), engine::grid_search::state::found);
    const auto route = whole.route();
    // 13 diagonal and 6 straight steps: 20 cells, the octile distance.
    EXPECT_EQ(route.size(), 20u);
    EXPECT_EQ(route.front(), a);
    EXPECT_EQ(route.back(), b);
    // On open floor many routes tie for shortest. The bound, 40 of 400 cells, fails if the search
    // spreads over those ties.
    EXPECT_LE(expanded, 2 * static_cast<int>(route.size()));

    engine::grid_search piecewise;
    piecewise.begin(g, a, b);
    // run adds to the count it is given, so total gathers the work of all slices and can be
    // compared with the single run.
    int steps = 0, total = 0;
    while (piecewise.run(3, total) == engine::grid_search::state::running) ++steps;
    EXPECT_EQ(piecewise.route(), route);
    EXPECT_EQ(total, expanded);
    // The call that finds the goal is not counted as a step: 21 expansions in threes take seven
    // calls, six of them still running, which is 21 / 3 - 1.
    EXPECT_GE(steps, expanded / 3 - 1);
}

}  // namespace
