// The second uv set turned on the renderer's own copy of its mesh.
#include "game/world/mesh_test.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace {

// Builds a single triangle. With with_uv2 false, uvs2 stays empty, which is the case the component
// has to report. The last corner of the second set, (0.5, 0.5), differs from the first set's (0,
// 1), so mixing up the two sets would show in the results.
std::shared_ptr<const engine::mesh> plane(bool with_uv2) {
    auto m = std::make_shared<engine::mesh>();
    m->name = "mesh/plane:plane";
    engine::mesh_primitive p;
    p.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    p.uvs = {{0, 0}, {1, 0}, {0, 1}};
    if (with_uv2) p.uvs2 = {{0, 0}, {1, 0}, {0.5f, 0.5f}};
    p.indices = {0, 1, 2};
    m->primitives.push_back(p);
    return m;
}

// The members are initialised in the order they are declared, so the world exists before the
// object and the object before its renderer.
struct plane_scene {
    engine::world w;
    engine::object& o = w.create_object("plane");
    engine::mesh_renderer& r = o.add_component<engine::mesh_renderer>();
    game::mesh_test* turner = nullptr;

    explicit plane_scene(bool with_uv2) {
        r.set_shared_mesh(plane(with_uv2));
        turner = &o.add_component<game::mesh_test>();
        turner->m_meshFilter = &r;
        // A right angle takes (u, v) to (-v, u): (1, 0) becomes (0, 1) and (0.5, 0.5) becomes
        // (-0.5, 0.5).
        turner->m_angle = 90.0f;
    }
};

TEST(mesh_test, turns_the_second_uvs_of_its_own_copy_and_leaves_the_shared_mesh_as_loaded) {
    plane_scene s(true);
    // Holding the pointer keeps the loaded mesh alive after the renderer swaps in its copy, so
    // both can be compared below.
    const std::shared_ptr<const engine::mesh> shared = s.r.shared_mesh();
    s.w.step(1.0f / 60);
    s.w.step(1.0f / 60);  // turned from the loaded set each frame, not again and again
    const engine::mesh& own = *s.r.shared_mesh();
    ASSERT_NE(&own, shared.get());
    const std::vector<glm::vec2> turned{{0, 0}, {0, 1}, {-0.5f, 0.5f}};
    for (std::size_t i = 0; i < turned.size(); ++i)
        EXPECT_NEAR(glm::distance(own.primitives[0].uvs2[i], turned[i]), 0.0f, 1e-5f) << i;
    EXPECT_EQ(shared->primitives[0].uvs2[1], glm::vec2(1, 0));
    // Only the second set may turn; the first has to reach the copy unchanged.
    EXPECT_EQ(own.primitives[0].uvs, shared->primitives[0].uvs);
    EXPECT_EQ(own.version, 3u);  // made at 1, changed in each of the two frames
    EXPECT_NE(own.name, shared->name);
}

TEST(mesh_test, a_mesh_without_a_second_uv_set_is_left_alone_and_logged_once) {
    engine::log::capture log;
    plane_scene s(false);
    const engine::mesh* shared = s.r.shared_mesh().get();
    s.w.step(1.0f / 60);
    s.w.step(1.0f / 60);
    EXPECT_EQ(s.r.shared_mesh().get(), shared);
    int lines = 0;
    // Matching entries are counted rather than merely looked for, since a message repeated in the
    // second frame must fail the test.
    for (const auto& e : log.entries())
        lines += e.text.find("mesh_test on plane: no mesh with a second uv set") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
