/*
 * Checks the engine's random draws: integer ranges leave out the top, float ranges span both ends,
 * and a seed fixes the sequence. The draw functions name no world; in the last test they go to the
 * newest living world and return to the earlier one once that is gone.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/world.h"
#include "seeded_random.h"

namespace {

std::vector<int> draws(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(engine::random::range(0, 1000000));
    return out;
}

TEST(engine_random, integer_draws_exclude_the_top_and_float_draws_reach_both_ends) {
    engine::world w;
    const engine::testing::seeded_random seeded(7);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) ints.insert(engine::random::range(0, 3));
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));
    // An empty range gives back its lower end.
    EXPECT_EQ(engine::random::range(5, 5), 5);

    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float v = engine::random::range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // With 200000 even draws, about 200 fall within 1e-3 of each end.
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1.0f - 1e-3f);
}

TEST(engine_random, the_same_seed_gives_the_same_draws) {
    engine::world w;
    const engine::testing::seeded_random seeded(42);
    const int a = engine::random::range(0, 1000000);
    const float b = engine::random::value();
    // Seeding again restarts the sequence, so the draws must be repeated in the same order: the
    // integer first, then the float.
    engine::random::seed(42);
    EXPECT_EQ(engine::random::range(0, 1000000), a);
    EXPECT_EQ(engine::random::value(), b);
}

TEST(engine_random, each_world_draws_from_its_own_generator) {
    std::vector<int> expected;
    {
        engine::world alone;
        engine::random::seed(9);
        expected = draws(5);
    }
    engine::world game;
    engine::random::seed(9);
    const int first = engine::random::range(0, 1000000);
    {
        // Another world seeded and drawn from meanwhile leaves the game's sequence alone.
        engine::world check;
        engine::random::seed(9);
        EXPECT_EQ(draws(5), expected);
    }
    // One draw came before the other world and four come after it; together they must equal the
    // five drawn in one go.
    std::vector<int> rest = draws(4);
    rest.insert(rest.begin(), first);
    EXPECT_EQ(rest, expected);
}

}  // namespace
