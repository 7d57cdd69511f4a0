/*
 * Tests the points of a line renderer and the materials that renderers share by name. Points are
 * set through the component or read from a prefab, and a wrong index must leave them alone.
 * Materials belong to the world's library: renderers that give the same name get the same object,
 * so a change made through one shows in the others, while another world keeps its own.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "engine/assets/instantiate.h"
#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/material.h"

namespace {

TEST(line_renderer, keeps_its_points_as_set_and_resizes_from_the_end) {
    engine::world w;
    auto& line = w.create_object("beam").add_component<engine::line_renderer>();
    line.set_position_count(2);
    line.set_position(0, {1, 2, 3});
    line.set_position(1, {4, 5, 6});
    EXPECT_EQ(line.positions(), std::vector<glm::vec3>({{1, 2, 3}, {4, 5, 6}}));
    // Growing adds points at the origin and keeps those already set. Shrinking to 1 afterwards
    // drops from the end, so point 0 survives.
    line.set_position_count(3);
    EXPECT_EQ(line.get_position(2), glm::vec3(0.0f));
    line.set_position_count(1);
    EXPECT_EQ(line.positions(), std::vector<glm::vec3>({{1, 2, 3}}));
}

TEST(line_renderer, a_point_past_the_count_is_logged_and_changes_nothing) {
    engine::world w;
    auto& line = w.create_object("beam").add_component<engine::line_renderer>();
    line.set_position_count(2);
    // The capture starts after the resize, so the two entries counted below are one for the
    // refused write and one for the refused read. With 2 points the valid indexes are 0 and 1,
    // which makes index 2 the first one past the end.
    engine::log::capture log;
    line.set_position(2, {1, 1, 1});
    EXPECT_EQ(line.get_position(5), glm::vec3(0.0f));
    EXPECT_EQ(line.positions(), std::vector<glm::vec3>(2, glm::vec3(0.0f)));
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_TRUE(log.contains("beam: line_renderer has 2 points, no point 2"));
    EXPECT_TRUE(log.contains("no point 5"));
}

TEST(line_renderer, renderers_naming_one_material_share_it) {
    engine::world w;
    auto& a = w.create_object("a").add_component<engine::line_renderer>();
    auto& b = w.create_object("b").add_component<engine::line_renderer>();
    auto& c = w.create_object("c").add_component<engine::line_renderer>();
    auto& bare = w.create_object("d").add_component<engine::line_renderer>();
    a.m_materials = {"material/beam"};
    b.m_materials = {"material/beam"};
    c.m_materials = {"material/other"};
    // No asset is set up for this name, yet the renderer gets a material with default settings.
    // The check stops the test before a null pointer is followed.
    ASSERT_NE(a.shared_material(), nullptr);
    EXPECT_EQ(a.shared_material()->m_main_texture_scale, glm::vec2(1, 1));
    EXPECT_EQ(a.shared_material()->m_main_texture_offset, glm::vec2(0, 0));

    // Both changes go through a, and b sees them because it holds the same object and not an equal
    // copy.
    a.shared_material()->m_main_texture_scale = {4, 1};
    a.shared_material()->m_main_texture_offset.x -= 0.5f;
    EXPECT_EQ(b.shared_material()->m_main_texture_scale, glm::vec2(4, 1));
    EXPECT_EQ(b.shared_material()->m_main_texture_offset, glm::vec2(-0.5f, 0));
    EXPECT_EQ(c.shared_material()->m_main_texture_scale, glm::vec2(1, 1));
    EXPECT_EQ(bare.shared_material(), nullptr);
    // Looking a name up gives the object the renderers already share. A name nobody has used gives
    // null here, where asking a renderer for beam gave a material.
    EXPECT_EQ(w.service<engine::material_library>().find("material/beam"), a.shared_material());
    EXPECT_EQ(w.service<engine::material_library>().find("material/none"), nullptr);
}

TEST(line_renderer, comes_from_a_prefab_and_its_copies_share_the_material) {
    engine::world w;
    const auto built = engine::build_prefab(w, R"(<prefab>
  <object name="beam">
    <component type="line_renderer" m_materials="material/beam" m_positions="0 0 0;0 0 5"/>
  </object>
</prefab>)",
                                            "beam.xml");
    ASSERT_TRUE(built.ok()) << built.error;
    auto* line = built.root()->get_component<engine::line_renderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->positions(), std::vector<glm::vec3>({{0, 0, 0}, {0, 0, 5}}));

    // The copy must carry its own equal points but point to the same material object, so the last
    // check compares pointers and not settings.
    engine::object& copy = engine::instantiate(*built.root());
    auto* copied = copy.get_component<engine::line_renderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->positions(), line->positions());
    EXPECT_EQ(copied->shared_material(), line->shared_material());
}

TEST(material_library, each_world_has_its_own_materials) {
    engine::world first;
    // The first world stays alive with its changed scale while the second one asks for the same
    // name, so a library common to both would show 3 here.
    first.service<engine::material_library>().shared("material/beam")->m_main_texture_scale = {3, 1};
    engine::world second;
    EXPECT_EQ(second.service<engine::material_library>().shared("material/beam")->m_main_texture_scale,
              glm::vec2(1, 1));
}

}  // namespace
