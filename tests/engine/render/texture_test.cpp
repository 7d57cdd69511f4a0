#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(texture, pixels_count_from_the_lower_left_and_are_stored_rows_from_the_top) {
    engine::texture t(2, 3);
    t.set_pixel(0, 0, {1, 0, 0, 1});
    t.set_pixel(1, 2, {0, 0.5f, 2, -1});  // clamped
    t.set_pixel(2, 0, {1, 1, 1, 1});      // outside: ignored
    t.set_pixel(0, 1, {NAN, 1, 1, 1});    // not a number: 0
    const auto& px = t.pixels().pixels;
    ASSERT_EQ(px.size(), 2u * 3u * 4u);
    // The lower-left pixel is the first of the last row.
    EXPECT_EQ(px[(2 * 2 + 0) * 4 + 0], 255);
    // The upper-right pixel is the second of the first row.
    EXPECT_EQ(px[(0 * 2 + 1) * 4 + 1], 128);
    EXPECT_EQ(px[(0 * 2 + 1) * 4 + 2], 255);
    EXPECT_EQ(px[(0 * 2 + 1) * 4 + 3], 0);
    EXPECT_EQ(t.get_pixel(0, 1), glm::vec4(0, 1, 1, 1));
    EXPECT_EQ(t.get_pixel(5, 5), glm::vec4(0));
}

TEST(texture, each_apply_is_a_new_version_and_sides_are_kept_in_bounds) {
    engine::texture t(0, 9000);
    EXPECT_EQ(t.width(), 1);
    EXPECT_EQ(t.height(), engine::max_texture_side);
    const auto before = t.version();
    t.set_pixel(0, 0, glm::vec4(1));
    EXPECT_EQ(t.version(), before);  // set, not yet handed over
    t.apply();
    EXPECT_EQ(t.version(), before + 1);
    EXPECT_NE(engine::texture(1, 1).id(), t.id());
}

}  // namespace
