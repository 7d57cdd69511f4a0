// The frame loop visits only components with per-frame hooks, keeps creation order, and
// reads activity from flags kept up to date by set_active, set_parent and destroy.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/world.h"

namespace {

using engine::component;
using engine::object;
using engine::weak;
using engine::world;

// Serves as both the frame length and, through fixed_world, the fixed step, so that one frame is
// worth one fixed update.
constexpr float dt = 0.02f;

// Counts every per-frame hook.
struct ticker : component {
    int fixed = 0, updates = 0, lates = 0;
    void fixed_update() override { ++fixed; }
    void update() override { ++updates; }
    void late_update() override { ++lates; }
};

world& fixed_world(world& w) {
    w.set_fixed_delta_time(dt);
    return w;
}

TEST(frame_loop_hooks, a_component_under_a_deactivated_ancestor_is_not_updated_until_reactivated) {
    world w;
    fixed_world(w);
    object& top = w.create_object("top");
    // The component sits two levels below the object that gets switched off, so the change must
    // reach the whole subtree and not just the direct children.
    object& leaf = top.create_child("mid").create_child("leaf");
    ticker& t = leaf.add_component<ticker>();
    w.step(dt);
    ASSERT_EQ(t.updates, 1);

    top.set_active(false);
    EXPECT_FALSE(leaf.active_in_hierarchy());
    EXPECT_FALSE(t.is_active_and_enabled());
    w.step(dt);
    w.step(dt);
    EXPECT_EQ(t.fixed, 0);  // the first frame's fixed step came before start
    EXPECT_EQ(t.updates, 1);
    EXPECT_EQ(t.lates, 1);

    top.set_active(true);
    EXPECT_TRUE(leaf.active_in_hierarchy());
    // The two frames spent inactive are not made up for: this step adds one to each count.
    w.step(dt);
    EXPECT_EQ(t.fixed, 1);
    EXPECT_EQ(t.updates, 2);
    EXPECT_EQ(t.lates, 2);
}

TEST(frame_loop_hooks, activity_follows_reparenting_under_and_out_of_an_inactive_parent) {
    world w;
    object& off = w.create_object("off");
    off.set_active(false);
    object& mover = w.create_object("mover");
    object& below = mover.create_child("below");
    ticker& t = below.add_component<ticker>();
    w.step(dt);
    ASSERT_EQ(t.updates, 1);

    // The mover's own switch stays on. It becomes inactive only through its new parent, and the
    // object below it must follow.
    mover.set_parent(&off);
    EXPECT_FALSE(below.active_in_hierarchy());
    w.step(dt);
    EXPECT_EQ(t.updates, 1);

    // A null parent makes the mover a root again, which alone restores the activity of its
    // subtree, with no call to set_active.
    mover.set_parent(nullptr);
    EXPECT_TRUE(below.active_in_hierarchy());
    w.step(dt);
    EXPECT_EQ(t.updates, 2);

    // A child made under an inactive object starts inactive.
    object& born_off = off.create_child("born_off");
    EXPECT_FALSE(born_off.active_in_hierarchy());
}

TEST(frame_loop_hooks, destroying_marks_the_subtree_and_moving_out_before_the_end_of_frame_saves_a_child) {
    world w;
    object& doomed = w.create_object("doomed");
    object& kept = doomed.create_child("kept");
    object& lost = kept.create_child("lost");
    ticker& t = kept.add_component<ticker>();
    w.step(dt);
    // Marks the object and everything below it at once, but removal waits for the end of the
    // frame, which leaves time to move a child out.
    w.destroy(doomed);
    EXPECT_TRUE(lost.is_destroying());
    EXPECT_FALSE(lost.is_live());
    // Moving out clears the mark on the moved object and on what hangs below it, so lost is saved
    // along with kept.
    kept.set_parent(nullptr);
    EXPECT_FALSE(lost.is_destroying());
    // If the rescue failed, t would dangle after the step. The weak handle can be tested without
    // touching the component, and the assertion ends the test before t is read.
    weak<ticker> handle(&t);
    w.step(dt);
    ASSERT_TRUE(handle);
    EXPECT_EQ(t.updates, 2);
}

// Logs per-frame hooks by name; each instance overrides only some of them.
struct log_target {
    // Not owned. The tests declare the vector before the world, so it outlives the components that
    // write to it.
    std::vector<std::string>* out;
};
struct updates_only : component {
    log_target log;
    std::string id;
    updates_only(log_target l, std::string i) : log(l), id(std::move(i)) {}
    void update() override { log.out->push_back(id + ":update"); }
};
struct lates_only : component {
    log_target log;
    std::string id;
    lates_only(log_target l, std::string i) : log(l), id(std::move(i)) {}
    void late_update() override { log.out->push_back(id + ":late"); }
};
struct starts_only : component {
    log_target log;
    std::string id;
    starts_only(log_target l, std::string i) : log(l), id(std::move(i)) {}
    void start() override { log.out->push_back(id + ":start"); }
};
// Placed between a and d in creation order, to show that a component without hooks does not
// disturb its neighbours.
struct no_frame_hooks : component {};

// Declares its hook where the frame loop cannot see it; it must still be called.
class hidden_update : public component {
public:
    int updates = 0;

private:
    // Being private, it cannot be named through this class from outside, for instance to find out
    // whether the type overrides it. A virtual call through the base still reaches it.
    void update() override { ++updates; }
};

TEST(frame_loop_hooks, each_hook_runs_in_creation_order_whatever_hooks_the_neighbours_have) {
    std::vector<std::string> log;
    world w;
    const log_target to{&log};
    w.create_object("a").add_component<updates_only>(to, "a");
    w.create_object("b").add_component<no_frame_hooks>();
    object& c = w.create_object("c");
    c.add_component<lates_only>(to, "c");
    c.add_component<starts_only>(to, "c");
    w.create_object("d").add_component<updates_only>(to, "d");
    w.create_object("e").add_component<lates_only>(to, "e");
    w.step(dt);
    // Phases come before creation order: c starts before a updates, and d updates before c's late
    // update although c was made first. Within a phase creation order holds, a before d and c
    // before e.
    EXPECT_EQ(log, (std::vector<std::string>{"c:start", "a:update", "d:update", "c:late", "e:late"}));
    log.clear();
    w.step(dt);
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "d:update", "c:late", "e:late"}));
}

TEST(frame_loop_hooks, a_hook_the_type_hides_is_still_called) {
    world w;
    auto& h = w.create_object("o").add_component<hidden_update>();
    w.step(dt);
    EXPECT_EQ(h.updates, 1);
}

TEST(frame_loop_hooks, components_made_without_their_type_take_part_in_every_hook) {
    world w;
    auto made = std::make_unique<ticker>();
    // The reference is taken first because the move below leaves the pointer empty.
    ticker& t = *made;
    w.create_object("o").add_component(std::move(made));
    w.step(dt);
    EXPECT_EQ(t.updates, 1);
    EXPECT_EQ(t.lates, 1);
}

TEST(frame_loop_hooks, components_made_by_type_name_are_updated) {
    // A static local is constructed once per process, so repeating the test in one run does not
    // register the name again.
    static const engine::register_component<ticker> registration{"frame_loop_hooks_ticker"};
    world w;
    const engine::component_type* type = engine::component_registry::global().find("frame_loop_hooks_ticker");
    ASSERT_NE(type, nullptr);
    // The cast is valid because ticker is the type registered under this name.
    auto& t = static_cast<ticker&>(w.create_object("o").add_component(type->make()));
    w.step(dt);
    EXPECT_EQ(t.updates, 1);
}

// Runs an action from update once; the loops must stay valid whatever it changes.
struct meddling_update : component {
    std::function<void()> act;
    explicit meddling_update(std::function<void()> a) : act(std::move(a)) {}
    void update() override {
        // The exchange empties the member before the call, so later frames find nothing to run,
        // and the function being executed lives in the local variable instead of the component.
        if (auto once = std::exchange(act, nullptr)) once();
    }
};

TEST(frame_loop_hooks, hooks_that_change_the_tree_keep_the_loops_valid_and_the_order) {
    std::vector<std::string> log;
    world w;
    const log_target to{&log};
    object& first = w.create_object("first");
    object& second = w.create_object("second");
    object& third = w.create_object("third");
    weak<object> made;
    // Runs from the first object's update, in the middle of the loop. Adding 65 components there
    // would invalidate iterators and references into a vector that had to grow.
    first.add_component<meddling_update>([&] {
        for (int i = 0; i < 64; ++i) w.create_object("filler").add_component<updates_only>(to, "filler");
        made = &w.create_object("made");
        made->add_component<updates_only>(to, "made");
        second.set_active(false);
        // Must come before the destroy below, so that third is already in the subtree that gets
        // marked.
        third.set_parent(&first);
        w.destroy(first);
    });
    second.add_component<updates_only>(to, "second");
    third.add_component<updates_only>(to, "third");
    w.step(dt);
    // third is under first, now being destroyed; second is inactive; the new ones wait a frame.
    EXPECT_EQ(log, (std::vector<std::string>{}));
    log.clear();
    w.step(dt);
    ASSERT_TRUE(made);
    // The 64 fillers and made, which was created last and so logs last. Second is still inactive,
    // and third went with first.
    EXPECT_EQ(log.size(), 65u);
    EXPECT_EQ(log.back(), "made:update");
}

}  // namespace
