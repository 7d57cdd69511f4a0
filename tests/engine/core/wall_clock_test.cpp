/*
 * Checks that a world's wall clock follows the system clock until it is set, then holds the set
 * value, for that world alone.
 */
#include "engine/core/wall_clock.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using namespace std::chrono_literals;

TEST(wall_clock, reads_the_system_clock_until_set) {
    engine::world w;
    // Readings on both sides bracket the one under test, so no tolerance is needed.
    const auto before = std::chrono::system_clock::now();
    const auto read = w.service<engine::wall_clock>().now();
    const auto after = std::chrono::system_clock::now();
    EXPECT_LE(before, read);
    EXPECT_LE(read, after);
}

TEST(wall_clock, a_set_clock_stands_still_and_belongs_to_its_world) {
    engine::world first;
    engine::world second;
    // 2026-03-01 15:59:58 UTC
    const auto set = std::chrono::sys_days{2026y / 3 / 1} + 15h + 59min + 58s;
    first.service<engine::wall_clock>().set(set);
    first.step(1.0f);
    // The one-second step must not have moved it.
    EXPECT_EQ(first.service<engine::wall_clock>().now(), set);
    EXPECT_NE(second.service<engine::wall_clock>().now(), set);
}

}  // namespace
