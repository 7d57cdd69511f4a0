/*
 * Checks how local position, rotation and scale combine down the parent chain into world values,
 * and how those values are cached. A change marks a transform and those below it stale, gives them
 * new world versions and tells a listener, which then hears nothing more until the world values
 * are read again. The tests build a small tree in a fresh world, change one node and read others.
 * The order of changes and reads matters, since it decides which caches are stale at each step.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

// Allows 1e-4 on each axis, because turning by angles leaves small rounding errors; the exact test
// further down compares with EXPECT_EQ instead.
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
    // Worked back from the world offset {0, 5, 0}: the yaw leaves the y axis alone and the
    // parent's scale of 2 halves the 5 to 2.5.
    expect_near(child.get_transform().local_position(), {0, 2.5f, 0});

    // Without a second argument, set_parent keeps the world values, so the local ones have to
    // change to make up for the lost parent.
    child.set_parent(nullptr);
    expect_near(child.get_transform().position(), {10, 5, 0});
    expect_near(child.get_transform().forward(), {1, 0, 0});
    EXPECT_EQ(w.find("child"), &child);
}

TEST(transform, euler_angles_read_back_as_set) {
    engine::world w;
    engine::object& o = w.create_object("o");
    // Angles are in degrees and must come back in the form they were given: 350 may not read as
    // -10, nor 200 as -160.
    for (glm::vec3 e : {glm::vec3(0, 45, 0), glm::vec3(30, 200, 10), glm::vec3(350, 0, 90)}) {
        o.get_transform().set_local_euler_angles(e);
        expect_near(o.get_transform().local_euler_angles(), e);
    }
}

TEST(transform, moving_a_parent_changes_the_child_world_version_and_position) {
    engine::world w;
    engine::object& parent = w.create_object("parent");
    engine::object& child = parent.create_child("child");
    engine::object& grandchild = child.create_child("grandchild");
    grandchild.get_transform().set_local_position({0, 0, 1});
    const auto before = grandchild.get_transform().world_version();
    // This read brings the grandchild up to date, so the parent's next move has to mark it stale
    // again through the child between them.
    expect_near(grandchild.get_transform().position(), {0, 0, 1});

    parent.get_transform().set_local_position({5, 0, 0});
    const auto moved = grandchild.get_transform().world_version();
    EXPECT_NE(moved, before);
    expect_near(grandchild.get_transform().position(), {5, 0, 1});

    // The mark stops at stale transforms; a second move after reading must still reach down.
    parent.get_transform().set_local_position({6, 0, 0});
    EXPECT_NE(grandchild.get_transform().world_version(), moved);
    expect_near(grandchild.get_transform().position(), {6, 0, 1});

    // Moved again and again while its children go unread, a sibling read in between, the
    // bottom read through an unread middle, a child moved in from elsewhere: each one's world
    // position follows every move.
    engine::object& sibling = parent.create_child("sibling");
    sibling.get_transform().set_local_position({0, 1, 0});
    engine::object& stranger = w.create_object("stranger");
    stranger.get_transform().set_local_position({0, 0, 2});
    auto move_parent = [&](float x) { parent.get_transform().set_local_position({x, 0, 0}); };
    move_parent(7);
    // Nothing is read between the moves to 7 and 8, so the second finds the children already
    // stale; the sibling must still end up at 8.
    move_parent(8);
    expect_near(sibling.get_transform().position(), {8, 1, 0});
    move_parent(9);
    expect_near(sibling.get_transform().position(), {9, 1, 0});
    // The grandchild was last read when the parent stood at 6, and the child between them is not
    // read directly, so this one read has to bring the whole chain up to 9.
    expect_near(grandchild.get_transform().position(), {9, 0, 1});
    move_parent(10);
    // Only the version is read here, not the position. That alone must be enough for the next move
    // to give a different version.
    const auto unread = grandchild.get_transform().world_version();
    move_parent(11);
    EXPECT_NE(grandchild.get_transform().world_version(), unread);
    expect_near(grandchild.get_transform().position(), {11, 0, 1});

    (void)stranger.get_transform().position();
    move_parent(12);
    // The stranger was just read and is up to date, while the parent it joins is stale from the
    // move to 12. If it stayed marked as up to date, the move to 13 could stop at the stale parent
    // and never reach it.
    stranger.set_parent(&parent, false);
    move_parent(13);
    // Passing false kept the stranger's local {0, 0, 2}, so its world position is that plus the
    // parent's {13, 0, 0}.
    expect_near(stranger.get_transform().position(), {13, 0, 2});
    expect_near(sibling.get_transform().position(), {13, 1, 0});
    expect_near(grandchild.get_transform().position(), {13, 0, 1});
}

TEST(transform, an_unchanged_tree_keeps_its_world_versions) {
    engine::world w;
    engine::object& parent = w.create_object("parent");
    engine::object& child = parent.create_child("child");
    parent.get_transform().set_local_position({1, 2, 3});
    const auto parent_version = parent.get_transform().world_version();
    const auto child_version = child.get_transform().world_version();
    (void)child.get_transform().position();
    (void)child.get_transform().local_to_world();
    (void)parent.get_transform().rotation();
    // Neither the reads above nor a whole frame may raise a version, otherwise comparing versions
    // would report changes that never took place.
    w.step(0.02f);
    EXPECT_EQ(parent.get_transform().world_version(), parent_version);
    EXPECT_EQ(child.get_transform().world_version(), child_version);

    // A change below leaves the parent's version alone.
    child.get_transform().set_local_scale({2, 2, 2});
    EXPECT_EQ(parent.get_transform().world_version(), parent_version);
    EXPECT_NE(child.get_transform().world_version(), child_version);
}

TEST(transform, reparenting_changes_the_world_version_of_the_moved_subtree) {
    engine::world w;
    engine::object& a = w.create_object("a");
    engine::object& b = w.create_object("b");
    b.get_transform().set_local_position({0, 3, 0});
    engine::object& mover = a.create_child("mover");
    engine::object& below = mover.create_child("below");
    const auto mover_version = mover.get_transform().world_version();
    const auto below_version = below.get_transform().world_version();

    // Passing false keeps the local values, so the subtree really moves, from the origin to {0, 3,
    // 0}. The object below gets a new version too, although its own parent stays the same.
    mover.set_parent(&b, false);
    EXPECT_NE(mover.get_transform().world_version(), mover_version);
    EXPECT_NE(below.get_transform().world_version(), below_version);
    expect_near(below.get_transform().position(), {0, 3, 0});
}

// Cached world values must equal the uncached products bit for bit after any mix of changes.
TEST(transform, cached_world_values_match_the_products_of_the_chain_exactly) {
    engine::world w;
    engine::object& root = w.create_object("root");
    engine::object& mid = root.create_child("mid");
    engine::object& leaf = mid.create_child("leaf");
    engine::object& other = w.create_object("other");
    const std::vector<engine::object*> nodes{&root, &mid, &leaf, &other};
    // Translation times rotation times scale: a point is scaled first, then turned, then moved.
    // The exact comparison depends on this order.
    auto local = [](const engine::transform& t) {
        return glm::translate(glm::mat4(1.0f), t.local_position()) * glm::mat4_cast(t.local_rotation()) *
               glm::scale(glm::mat4(1.0f), t.local_scale());
    };
    // Multiplied from the top down, as the uncached walk did.
    auto expected = [&](const engine::object& o) {
        std::vector<const engine::object*> chain;
        // Collects the nodes from o up to its root, so the reverse walk goes from the top down.
        // The chain always holds o itself, so back() is valid, and for a root the loop after it
        // does nothing.
        for (const engine::object* p = &o; p; p = p->parent()) chain.push_back(p);
        glm::mat4 m = local(chain.back()->get_transform());
        // Floating-point products depend on their grouping: (root * mid) * leaf can differ in the
        // last bits from root * (mid * leaf), which would fail the exact comparison.
        for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) m = m * local((*it)->get_transform());
        return m;
    };
    // The changes run in this order on one tree and build on each other. For example, mid moves
    // under other before other is scaled, so that scale has to reach mid and leaf as well.
    const std::vector<std::function<void()>> changes{
        [&] {
            root.get_transform().set_local_position({1.5f, -2, 0.25f});
        },
        [&] {
            mid.get_transform().set_local_euler_angles({10, 33, 5});
        },
        [&] {
            leaf.get_transform().set_local_scale({0.5f, 2, 3});
        },
        [&] {
            root.get_transform().set_local_rotation(engine::euler_to_quat({0, 71, 0}));
        },
        [&] {
            leaf.get_transform().set_position({4, 4, 4});
        },
        [&] { mid.set_parent(&other); },
        [&] {
            other.get_transform().set_local_scale({3, 3, 3});
        },
        [&] {
            leaf.get_transform().look_at({-1, 0, 9});
        },
        [&] { mid.set_parent(nullptr, false); },
    };
    // Rotations and scales multiply the same way: top first, then each level down.
    auto chain_product = [](const engine::object& o, auto read) {
        std::vector<const engine::object*> chain;
        for (const engine::object* p = &o; p; p = p->parent()) chain.push_back(p);
        auto v = read(chain.back()->get_transform());
        // For scales this multiplies axis by axis, so the rotation of a parent plays no part in
        // the expected lossy scale.
        for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) v = v * read((*it)->get_transform());
        return v;
    };
    // Takes the local position through the parent's matrix, with w = 1 so that translation counts.
    // A root has no parent matrix, and its local position must come back unchanged.
    auto expected_position = [&](const engine::object& o) {
        const glm::vec3 lp = o.get_transform().local_position();
        return o.parent() ? glm::vec3(expected(*o.parent()) * glm::vec4(lp, 1.0f)) : lp;
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        // Reading all four nodes after each change leaves every cache filled for the next one, and
        // also shows that nodes outside the changed subtree kept their values.
        for (const engine::object* o : nodes) {
            const engine::transform& t = o->get_transform();
            SCOPED_TRACE("after change " + std::to_string(i) + " at " + o->name());
            EXPECT_EQ(t.local_to_world(), expected(*o));
            EXPECT_EQ(t.position(), expected_position(*o));
            EXPECT_EQ(t.rotation(),
                      chain_product(*o, [](const engine::transform& x) { return x.local_rotation(); }));
            EXPECT_EQ(t.lossy_scale(),
                      chain_product(*o, [](const engine::transform& x) { return x.local_scale(); }));
        }
    }
}

// Keeps the key of each call in order. The key is the number given to set_listener, so the list
// shows both how often the listener was called and for which registration.
struct heard_keys : engine::transform_listener {
    std::vector<std::uint32_t> keys;
    void transform_changed(std::uint32_t key) override { keys.push_back(key); }
};

// A listener is told of every change of the world position it could miss, however it came.
TEST(transform, a_listener_hears_each_move_of_its_transform_once_until_read_again) {
    engine::world w;
    engine::object& group = w.create_object("group");
    engine::object& other = w.create_object("other");
    engine::object& mover = group.create_child("mover");
    engine::object& below = mover.create_child("below");
    heard_keys heard;
    mover.get_transform().set_listener(&heard, 7);
    struct change {
        std::string what;
        std::function<void()> make;
        std::size_t told;  // times the listener hears of it
    };
    // The cases share one tree and one listener, so their order matters. After the first, a case
    // that expects a call reads the position beforehand, because the move before it left the
    // transform stale and the listener silent.
    const std::vector<change> changes{
        {"its own move",
         [&] {
             mover.get_transform().set_local_position({1, 0, 0});
         },
         1},
        {"a second move before anyone reads",
         [&] {
             mover.get_transform().set_position({2, 0, 0});
         },
         0},
        {"its parent's move, once read",
         [&] {
             (void)mover.get_transform().position();
             group.get_transform().set_local_rotation(engine::euler_to_quat({0, 90, 0}));
         },
         1},
        {"a reparent, once read",
         [&] {
             (void)mover.get_transform().position();
             mover.set_parent(&other, false);
         },
         1},
        {"a change below it",
         [&] {
             (void)mover.get_transform().position();
             // The mover has just been read, so it would report a change of its own; silence shows
             // that a change below does not travel upwards.
             below.get_transform().set_local_position({0, 1, 0});
         },
         0},
        {"a change elsewhere",
         [&] {
             // The mover now hangs under other and is still up to date, so a call here would mean
             // that its former parent still reaches it.
             group.get_transform().set_local_position({0, 0, 5});
         },
         0},
        {"a move after it stops listening",
         [&] {
             // Removed while the mover is up to date, which is when its next move would otherwise
             // be reported.
             mover.get_transform().set_listener(nullptr, 0);
             mover.get_transform().set_local_position({3, 0, 0});
         },
         0},
    };
    for (const change& c : changes) {
        SCOPED_TRACE(c.what);
        heard.keys.clear();
        c.make();
        // Builds told copies of 7, so 0 expects an empty list and 1 expects {7}.
        EXPECT_EQ(heard.keys, std::vector<std::uint32_t>(c.told, 7u));
    }
}

// Starting to listen on a transform whose world values were never read still hears its next move.
TEST(transform, a_listener_set_on_a_stale_transform_hears_the_next_move) {
    engine::world w;
    engine::object& o = w.create_object("o");
    o.get_transform().set_local_position({1, 0, 0});
    heard_keys heard;
    // The move above was never read, so the transform is already stale here. Starting to listen
    // must make it ready to report again, or the next move would stop at the stale mark without a
    // call.
    o.get_transform().set_listener(&heard, 3);
    o.get_transform().set_local_position({2, 0, 0});
    EXPECT_EQ(heard.keys, std::vector<std::uint32_t>{3u});
}

}  // namespace
