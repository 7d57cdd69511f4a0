// The grid of solid boxes against a plain list of the same boxes: every query answers each
// box it meets once, by serial, however the boxes were placed, moved, widened and removed.
#include "engine/physics/solid_grid.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::detail::solid_grid;

TEST(solid_grid, answers_what_a_scan_of_every_box_answers) {
    std::mt19937 rng(32);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // Boxes of a unit's size, crates across a few cells, floors wider than the grid holds; about
    // the origin, so cells on both sides of zero are used.
    auto some_box = [&] {
        const float side = std::array{0.8f, 0.8f, 2.5f, 30.0f}[rng() % 4];
        // One in eight on one spot, as summoned units pile up: many in one cell.
        const float spread = rng() % 8 == 0 ? 0.3f : 10.0f;
        const btVector3 c(uniform(-spread, spread), uniform(-1, 3), uniform(-spread, spread));
        const btVector3 half(side * uniform(0.3f, 0.6f), uniform(0.2f, 1.0f), side * uniform(0.3f, 0.6f));
        return btDbvtVolume::FromMM(c - half, c + half);
    };
    std::array<btCollisionObject, 80> objects;
    std::map<const btCollisionObject*, std::pair<std::uint64_t, btDbvtVolume>> placed;
    solid_grid grid;
    std::vector<const solid_grid::entry*> found;
    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        btCollisionObject& o = objects[rng() % objects.size()];
        const std::uint64_t serial = static_cast<std::uint64_t>(&o - objects.data()) + 1;
        if (rng() % 5 == 0) {
            grid.remove(o);
            placed.erase(&o);
        } else {
            // Mostly a short step from where it was, as a unit walks; now and then anywhere.
            btDbvtVolume box = some_box();
            if (const auto it = placed.find(&o); it != placed.end() && rng() % 4 != 0) {
                box = it->second.second;
                const btVector3 step_by(uniform(-0.3f, 0.3f), 0, uniform(-0.3f, 0.3f));
                box = btDbvtVolume::FromMM(box.Mins() + step_by, box.Maxs() + step_by);
            }
            grid.place(o, serial, box, {});
            placed[&o] = {serial, box};
        }
        const btDbvtVolume query = some_box();
        std::vector<std::pair<std::uint64_t, const btCollisionObject*>> expected;
        for (const auto& [object, held] : placed)
            if (Intersect(held.second, query)) expected.emplace_back(held.first, object);
        std::sort(expected.begin(), expected.end());
        grid.query(query, found);
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i]->object, expected[i].second);
            EXPECT_EQ(found[i]->serial, expected[i].first);
            const btDbvtVolume& held = placed.at(found[i]->object).second;
            EXPECT_EQ(found[i]->box.Mins(), held.Mins());
            EXPECT_EQ(found[i]->box.Maxs(), held.Maxs());
        }
    }
}

}  // namespace
