/*
 * Checks when a cloth builds and runs, how it keeps its colliders and transforms, and how an
 * avatar attaches copies of a clothing piece. Transforms are held by weak references and replaced
 * by object name; matching names also decide which avatar bones an attached copy uses. Destroyed
 * objects go when the world steps, so the tests step before looking for what is gone.
 */
#include "engine/cloth/cloth.h"

#include <gtest/gtest.h>

#include "engine/cloth/cloth_avatar.h"
#include "engine/cloth/cloth_collider.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace {

using engine::object;
using engine::weak;

TEST(cloth, builds_and_runs_at_start_unless_automatic_building_is_off) {
    engine::world w;
    auto& automatic = w.create_object("a").add_component<engine::cloth>();
    auto& manual = w.create_object("b").add_component<engine::cloth>();
    // Has to come before the first step, which is when a cloth left on automatic builds itself.
    manual.set_auto_build(false);
    w.step(0.016f);
    EXPECT_TRUE(automatic.initialized());
    EXPECT_TRUE(automatic.running());
    EXPECT_FALSE(manual.initialized());
    EXPECT_FALSE(manual.running());
    // Initializing alone leaves the cloth stopped. Calling build_and_run on a cloth that is
    // already initialized must still set it running.
    manual.initialize();
    EXPECT_FALSE(manual.running());
    manual.build_and_run();
    EXPECT_TRUE(manual.running());
}

TEST(cloth, takes_each_collider_once_in_the_order_given) {
    engine::world w;
    auto& c = w.create_object("skirt").add_component<engine::cloth>();
    auto& hip = w.create_object("hip").add_component<engine::cloth_collider>();
    auto& thigh = w.create_object("thigh").add_component<engine::cloth_collider>();
    c.add_collider(&hip);
    c.add_collider(&thigh);
    c.add_collider(&hip);
    c.add_collider(nullptr);
    // A repeated collider keeps its first place and null is skipped, so the four calls leave two
    // entries.
    EXPECT_EQ(c.colliders(), (std::vector<weak<engine::cloth_collider>>{&hip, &thigh}));
}

TEST(cloth, replaces_its_transforms_by_name_and_reports_those_gone_when_built) {
    engine::world w;
    object& piece = w.create_object("piece");
    object& a = piece.create_child("chest");
    object& b = piece.create_child("tail");
    object& gone = piece.create_child("ribbon");
    auto& c = piece.add_component<engine::cloth>();
    c.set_auto_build(false);
    c.m_transforms = {&a, &b, &gone};
    object& chest = w.create_object("unit").create_child("chest");
    // Names are the keys, so the new chest may come from another tree. Tail and ribbon have no
    // entry and stay as they are, and the head entry matches none of the transforms and has no
    // effect.
    c.replace_transforms({{"chest", &chest}, {"head", &a}});
    EXPECT_EQ(c.transforms(), (std::vector<weak<object>>{&chest, &b, &gone}));

    w.destroy(gone);
    // This step carries out the deferred destruction and empties the weak reference to the ribbon.
    // Automatic building is off, so the cloth is not built here, before the log is captured.
    w.step(0.016f);
    engine::log::capture log;
    c.build_and_run();
    EXPECT_TRUE(log.contains("piece: cloth runs without 1 of its 3 transforms"));
    EXPECT_TRUE(c.running());
}

TEST(cloth_collider, keeps_its_shape_in_range) {
    engine::world w;
    auto& c = w.create_object("c").add_component<engine::cloth_collider>();
    c.set_radius(-1.0f);
    EXPECT_EQ(c.radius(), 0.0f);
    // Raising the radius to 2 lifts the height to 2 x 2 = 4, and a later request for 1 is held at
    // that same floor.
    c.set_radius(2.0f);
    EXPECT_EQ(c.height(), 4.0f);  // a capsule is never shorter than its two caps
    c.set_height(1.0f);
    EXPECT_EQ(c.height(), 4.0f);
}

// The avatar has hip and spine while the piece has hip and tail, so one bone of the piece has a
// match and the other has none. The members are initialized in declared order before the
// constructor's body runs; the world must stay first because the others are references to things
// it creates.
struct avatar_fixture : ::testing::Test {
    avatar_fixture() {
        object& hip = body.create_child("hip");
        hip.create_child("spine");
        object& piece_hip = piece.create_child("hip");
        object& piece_tail = piece_hip.create_child("tail");
        auto& r = piece.create_child("cape").add_component<engine::skinned_mesh_renderer>();
        r.m_bones = {&piece_hip, &piece_tail};
        r.m_root_bone = &piece_hip;
        auto& c = piece.add_component<engine::cloth>();
        c.m_transforms = {&piece_hip, &piece_tail};
        piece.set_active(false);  // a template
    }
    engine::world w;
    object& body = w.create_object("unit");
    engine::cloth_avatar& avatar = body.add_component<engine::cloth_avatar>();
    object& piece = w.create_object("cape_template");
};

TEST_F(avatar_fixture, attach_hangs_a_copy_on_the_avatars_bones_of_the_same_names) {
    const int handle = avatar.attach(&piece);
    EXPECT_GT(handle, 0);
    object* copy = avatar.piece(handle);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &body);
    // The template is inactive, so attaching must have switched the copy on.
    EXPECT_TRUE(copy->active_self());
    const auto* r = copy->find("cape")->get_component<engine::skinned_mesh_renderer>();
    // The avatar's hip; the tail it lacks stays the piece's own.
    EXPECT_EQ(r->bones(), (std::vector<weak<object>>{body.find("hip"), copy->find("hip/tail")}));
    EXPECT_EQ(r->m_root_bone.get(), body.find("hip"));
    const auto* c = copy->get_component<engine::cloth>();
    EXPECT_EQ(c->transforms(), (std::vector<weak<object>>{body.find("hip"), copy->find("hip/tail")}));
    // A second piece maps onto the avatar's bones, never onto the first piece's.
    const int second = avatar.attach(&piece);
    EXPECT_NE(second, handle);
    // The first copy brought its own hip below the avatar, so there are now two objects of that
    // name under it, and the match must be the avatar's own.
    EXPECT_EQ(avatar.piece(second)
                  ->find("cape")
                  ->get_component<engine::skinned_mesh_renderer>()
                  ->bones()
                  .front()
                  .get(),
              body.find("hip"));
}

TEST_F(avatar_fixture, detach_destroys_the_piece_of_its_handle_once) {
    const int handle = avatar.attach(&piece);
    EXPECT_TRUE(avatar.detach(handle));
    w.step(0.016f);
    EXPECT_EQ(avatar.piece(handle), nullptr);
    EXPECT_EQ(body.children().size(), 1u);  // the hip alone
    // A handle works once. After that it is refused like 0, the value attach returns when it
    // attached nothing.
    EXPECT_FALSE(avatar.detach(handle));
    EXPECT_FALSE(avatar.detach(0));
    engine::log::capture log;
    EXPECT_EQ(avatar.attach(nullptr), 0);
    EXPECT_TRUE(log.contains("unit: cloth_avatar: nothing to attach"));
}

}  // namespace
