/*
 * Drives a world frame by frame and checks what its objects and components go through, from the
 * order of hooks to destruction, scheduled calls and the order of siblings. Components write their
 * hooks to a log the test owns, which is compared whole, so an extra or misplaced hook fails too.
 * Activating and reordering act at once, whereas a destroyed object stays until a later step.
 */
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::component;
using engine::object;
using engine::weak;
using engine::world;

struct recorder : component {
    std::vector<std::string>* out;
    std::string id;
    recorder(std::vector<std::string>& o, std::string i) : out(&o), id(std::move(i)) {}
    void note(const char* hook) { out->push_back(id + ":" + hook); }
    void awake() override { note("awake"); }
    void on_enable() override { note("on_enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void late_update() override { note("late_update"); }
    void on_disable() override { note("on_disable"); }
    void on_destroy() override { note("on_destroy"); }
};

TEST(frame_loop, hooks_run_in_order_and_start_precedes_first_update) {
    std::vector<std::string> log;  // outlives the world, whose teardown still records
    world w;
    // add_component runs awake and on_enable before it returns, which is why a's pair comes before
    // b's. The step then does start, update and late_update as separate passes over both
    // components.
    auto& a = w.create_object("a").add_component<recorder>(log, "a");
    (void)a;
    w.create_object("b").add_component<recorder>(log, "b");
    w.step(1.0f / 60);
    EXPECT_EQ(
        log, (std::vector<std::string>{"a:awake", "a:on_enable", "b:awake", "b:on_enable", "a:start",
                                       "b:start", "a:update", "b:update", "a:late_update", "b:late_update"}));
}

TEST(frame_loop, destroy_is_deferred_and_weak_handles_read_null_after) {
    std::vector<std::string> log;  // outlives the world, whose teardown still records
    world w;
    object& o = w.create_object("doomed");
    auto& r = o.add_component<recorder>(log, "r");
    weak<object> wo(&o);
    weak<recorder> wr(&r);
    w.step(0.016f);
    w.destroy(o);
    // Until the next step the object still exists for handles, though find() already passes it
    // over.
    EXPECT_TRUE(wo);
    EXPECT_EQ(w.find("doomed"), nullptr);
    // Clearing after destroy() shows that both teardown hooks run in the step, with no update
    // before them.
    log.clear();
    w.step(0.016f);
    EXPECT_FALSE(wo);
    EXPECT_FALSE(wr);
    EXPECT_EQ(log, (std::vector<std::string>{"r:on_disable", "r:on_destroy"}));
}

TEST(frame_loop, scheduled_calls_run_on_scaled_time_and_end_with_their_component) {
    std::vector<std::string> log;
    world w;
    object& o = w.create_object("o");
    auto& r = o.add_component<recorder>(log, "r");
    int once = 0, repeated = 0;
    r.invoke("once", 0.5f, [&] { ++once; });
    r.invoke_repeating("tick", 0.0f, 0.25f, [&] { ++repeated; });
    EXPECT_TRUE(r.is_invoking("once"));
    w.set_time_scale(0.5f);
    for (int i = 0; i < 10; ++i) w.step(0.1f);  // 0.5 s of game time
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(r.is_invoking("once"));
    EXPECT_EQ(repeated, 3);  // at 0, 0.25 and 0.5
    w.destroy(r);
    // Enough game time to pass 0.75 s, when the next tick would be due.
    w.step(1.0f);
    EXPECT_EQ(repeated, 3);
}

TEST(frame_loop, inactive_object_gets_awake_on_activation) {
    std::vector<std::string> log;  // outlives the world, whose teardown still records
    world w;
    object& o = w.create_object("o");
    o.set_active(false);
    // Under an inactive parent add_component runs no hook; awake waits for the parent's
    // activation.
    o.create_child("c").add_component<recorder>(log, "c");
    w.step(0.016f);
    EXPECT_TRUE(log.empty());
    // The hooks run inside set_active, without a step. start is not among them, as it belongs to a
    // frame.
    o.set_active(true);
    o.set_active(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:on_enable", "c:on_disable"}));
}

TEST(frame_loop, find_by_path_and_kept_objects_survive_scene_unload) {
    world w;
    object& root = w.create_object("root");
    root.create_child("a").create_child("b");
    w.create_object("scene_thing");
    w.keep_across_loads(root);
    EXPECT_NE(w.find("root/a/b"), nullptr);
    EXPECT_EQ(root.find("a/missing"), nullptr);
    w.unload_scene();
    w.step(0.016f);
    EXPECT_NE(w.find("root/a/b"), nullptr);
    EXPECT_EQ(w.find("scene_thing"), nullptr);
}

TEST(frame_loop, a_timed_destroy_waits_its_game_time_and_skips_an_object_already_gone) {
    world w;
    object& later = w.create_object("later");
    object& gone = w.create_object("gone");
    const weak<object> later_handle(&later);
    w.destroy(later, 0.5f);
    w.destroy(gone, 0.5f);
    // The object goes in the first step, so the timed request made before it finds nothing when
    // its 0.5 s are up.
    w.destroy(gone);
    w.set_time_scale(0.5f);
    // Each step adds 0.0625 s, exact in binary, so the eighth lands on 0.5 s without rounding.
    for (int i = 0; i < 7; ++i) w.step(0.125f);  // 0.4375 s of game time
    EXPECT_TRUE(later_handle);
    w.step(0.125f);
    EXPECT_FALSE(later_handle);
}

TEST(object_tree, set_as_first_sibling_moves_an_object_before_the_others_and_keeps_its_children) {
    world w;
    object& ui = w.create_object("ui");
    ui.create_child("a");
    ui.create_child("b");
    object& c = ui.create_child("c");
    c.create_child("inner");
    c.set_as_first_sibling();
    std::vector<std::string> order;
    for (const auto& ch : ui.children()) order.push_back(ch->name());
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b"}));
    // The move relinks the same object, so the reference `c` and its child's parent pointer stay
    // good.
    EXPECT_EQ(ui.find("c/inner")->parent(), &c);
    c.set_as_first_sibling();  // already first: nothing moves
    EXPECT_EQ(ui.children().front().get(), &c);

    object& top = w.create_object("top");
    // For an object without a parent, the siblings are the world's roots.
    top.set_as_first_sibling();
    EXPECT_EQ(w.roots().front().get(), &top);
}

}  // namespace
