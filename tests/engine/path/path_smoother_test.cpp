/*
 * Checks path smoothing both alone and as part of answering a path request. The first test hands
 * point lists to the smoother and compares them with worked-out results. The second sends one
 * request through two requesters, so the plain answer is the yardstick for the rounded one.
 */
#include "engine/path/path_smoother.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/path/path_scene.h"

namespace {

using points = std::vector<glm::vec3>;

TEST(path_smoother, rounds_corners_but_keeps_every_point_straight_runs_and_both_ends) {
    engine::world w;
    auto& smoother = w.create_object("unit").add_component<engine::path_smoother>();
    struct row {
        const char* what;
        points in;
        points out;
    };
    // Each pass moves an inner point halfway to the midpoint of its neighbours as the pass before
    // left them: the corner goes from (2, 0) to (1.75, 0.25), then to (1.625, 0.375).
    const row rows[] = {
        {"straight run",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
        // The first pass moves only the corner, halfway to (1.5, 0.5); the second pulls its
        // neighbours in after it.
        {"right-angle corner",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {2, 0, 2}},
         {{0, 0, 0}, {0.9375f, 0, 0.0625f}, {1.625f, 0, 0.375f}, {1.9375f, 0, 1.0625f}, {2, 0, 2}}},
        {"two points", {{0, 0, 0}, {3, 0, 4}}, {{0, 0, 0}, {3, 0, 4}}},
        {"nothing", {}, {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        points p = r.in;
        smoother.apply(p);
        ASSERT_EQ(p.size(), r.out.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(p[i].x, r.out[i].x, 1e-5f) << i;
            EXPECT_NEAR(p[i].z, r.out[i].z, 1e-5f) << i;
        }
    }
}

TEST(path_smoother, on_the_requesters_object_it_smooths_answers_that_stay_on_walkable_cells) {
    path_test::path_scene s;
    // The wall must stand before finder() is called, which scans at once; the way across z = 0
    // then lies past x = 5.8, so the path has to bend.
    s.wall(-10, -0.5f, 5.8f, 0.5f);
    auto& f = s.finder();
    auto& plain = s.requester("plain");
    auto& smooth = s.requester("smooth");
    smooth.owner().add_component<engine::path_smoother>();
    const glm::vec3 from{-5, 0, -5}, to{-5, 0, 5};

    const points raw = *s.path(plain, from, to);
    const points rounded = *s.path(smooth, from, to);
    ASSERT_EQ(rounded.size(), raw.size());
    EXPECT_EQ(rounded.front(), from);
    EXPECT_EQ(rounded.back(), to);
    EXPECT_NE(rounded, raw);
    for (const auto& p : rounded) {
        const int c = f.graph()->cell_at(p);
        ASSERT_NE(c, engine::grid_graph::no_cell);
        EXPECT_TRUE(f.graph()->walkable(c)) << p.x << ", " << p.z;
    }
}

}  // namespace
