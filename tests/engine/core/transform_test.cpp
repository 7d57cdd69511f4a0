#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

void expect_near(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(transform, world_values_compose_through_parents_and_reparenting_keeps_them) {
    engine::world w;
    engine::object& parent = w.create_object("parent");
    parent.get_transform().set_local_position({10, 0, 0});
    parent.get_transform().set_local_euler_angles({0, 90, 0});
    parent.get_transform().set_local_scale({2, 2, 2});
    engine::object& child = parent.create_child("child");
    child.get_transform().set_local_position({0, 0, 1});

    // Yaw 90 turns forward (+z) onto +x; the parent's scale doubles the offset.
    expect_near(child.get_transform().position(), {12, 0, 0});
    expect_near(child.get_transform().forward(), {1, 0, 0});

    child.get_transform().set_position({10, 5, 0});
    expect_near(child.get_transform().local_position(), {0, 2.5f, 0});

    child.set_parent(nullptr);
    expect_near(child.get_transform().position(), {10, 5, 0});
    expect_near(child.get_transform().forward(), {1, 0, 0});
    EXPECT_EQ(w.find("child"), &child);
}

TEST(transform, euler_angles_read_back_as_set) {
    engine::world w;
    engine::object& o = w.create_object("o");
    for (glm::vec3 e : {glm::vec3(0, 45, 0), glm::vec3(30, 200, 10), glm::vec3(350, 0, 90)}) {
        o.get_transform().set_local_euler_angles(e);
        expect_near(o.get_transform().local_euler_angles(), e);
    }
}

}  // namespace
