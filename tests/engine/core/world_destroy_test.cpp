// Hooks that run while an object is torn down may change the tree being torn down.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

using engine::component;
using engine::object;
using engine::weak;
using engine::world;

// Counts its hook calls, so a test can tell a component that still gets frames from one that was
// torn down.
struct counter : component {
    int updates = 0;
    int destroys = 0;
    void update() override { ++updates; }
    void on_destroy() override { ++destroys; }
};

enum class hook_kind { on_destroy, on_disable };
enum class action { add_component_on_self, create_child_on_parent, reparent_a_sibling, destroy_a_sibling };

// Runs its action once, from the chosen hook.
struct meddler : component {
    hook_kind hook;
    std::function<void(meddler&)> act;
    meddler(hook_kind h, std::function<void(meddler&)> a) : hook(h), act(std::move(a)) {}
    void run(hook_kind h) {
        if (h != hook || !act) return;
        // Moved out and cleared before the call, so a hook that leads back here finds act empty
        // and does nothing. The explicit clear is needed because a moved-from std::function may
        // still hold a target.
        auto once = std::move(act);
        act = nullptr;
        once(*this);
    }
    void on_disable() override { run(hook_kind::on_disable); }
    void on_destroy() override { run(hook_kind::on_destroy); }
};

struct destroy_case {
    hook_kind hook;
    action what;
    bool sibling_first;  // the sibling is torn down before the meddling child's hooks run
};

// The text serves as the test name, so it keeps to letters and underscores. The arrays are indexed
// by the enum values and must follow their order: {on_disable, destroy_a_sibling, true} gives
// on_disable_destroy_a_sibling_sibling_first.
std::ostream& operator<<(std::ostream& os, const destroy_case& c) {
    static const char* hooks[] = {"on_destroy", "on_disable"};
    static const char* actions[] = {"add_component_on_self", "create_child_on_parent", "reparent_a_sibling",
                                    "destroy_a_sibling"};
    return os << hooks[static_cast<int>(c.hook)] << "_" << actions[static_cast<int>(c.what)]
              << (c.sibling_first ? "_sibling_first" : "_sibling_after");
}

class destroy_with_meddling_hook : public testing::TestWithParam<destroy_case> {};

// parent { meddling child, sibling with a counter } (or the sibling first); the parent is destroyed.
TEST_P(destroy_with_meddling_hook, tears_down_what_the_hook_adds_and_leaves_the_world_sound) {
    const destroy_case param = GetParam();
    world w;
    object& parent = w.create_object("parent");
    object& elsewhere = w.create_object("elsewhere");
    // Children are torn down in the order they were created, so swapping the two names decides
    // whether the sibling goes before or after the meddling child.
    object* first = &parent.create_child(param.sibling_first ? "sibling" : "meddling");
    object* second = &parent.create_child(param.sibling_first ? "meddling" : "sibling");
    object& sibling = *(param.sibling_first ? first : second);
    object& meddling = *(param.sibling_first ? second : first);
    counter& sibling_counter = sibling.add_component<counter>();
    weak<counter> added;
    weak<object> created;
    meddling.add_component<meddler>(param.hook, [&](meddler& self) {
        switch (param.what) {
            case action::add_component_on_self:
                added = &self.owner().add_component<counter>();
                break;
            case action::create_child_on_parent:
                created = &parent.create_child("late");
                created->add_component<counter>();
                break;
            case action::reparent_a_sibling:
                sibling.set_parent(&elsewhere);
                break;
            case action::destroy_a_sibling:
                w.destroy(sibling);
                break;
        }
    });
    // Weak handles can still be asked after their targets are gone, when the plain references
    // above may no longer be used.
    weak<object> parent_handle(&parent);
    weak<object> sibling_handle(&sibling);
    weak<counter> sibling_counter_handle(&sibling_counter);
    // Runs a frame first, so the teardown starts from objects that already take part in the
    // world's updates.
    w.step(0.02f);

    w.destroy(parent);
    // The handles are checked only after this step, by which time the teardown has to be complete.
    w.step(0.02f);
    EXPECT_FALSE(parent_handle);
    // Both handles are also null when the case never set them, so these checks hold for each
    // action. When one was set, its target was added to a tree already being torn down and must go
    // with it.
    EXPECT_FALSE(added);
    EXPECT_FALSE(created);
    // The one combination in which the sibling survives. With sibling_first it was torn down
    // before the hook moved it, and the move does not bring it back.
    if (param.what == action::reparent_a_sibling && !param.sibling_first) {
        // Moved out before its turn came: it lives on under its new parent.
        ASSERT_TRUE(sibling_counter_handle);
        EXPECT_EQ(sibling.parent(), &elsewhere);
        EXPECT_FALSE(sibling.is_destroying());
        const int before = sibling_counter.updates;
        w.step(0.02f);
        // Exactly one more update for one step: the move must neither drop the counter from the
        // updates nor enter it twice.
        EXPECT_EQ(sibling_counter.updates, before + 1);
        EXPECT_EQ(sibling_counter.destroys, 0);
    } else {
        // Torn down already when moved out, or destroyed: gone either way.
        EXPECT_FALSE(sibling_handle);
        EXPECT_FALSE(sibling_counter_handle);
    }
    // Another frame walks the frame lists: nothing torn down may remain in them.
    w.step(0.02f);
    // Only elsewhere is left as a root; a rescued sibling hangs under it and does not count.
    EXPECT_EQ(w.roots().size(), 1u);
}

// Two hooks, four actions and two orders give 16 cases.
std::vector<destroy_case> all_destroy_cases() {
    std::vector<destroy_case> out;
    for (hook_kind h : {hook_kind::on_destroy, hook_kind::on_disable})
        for (action a : {action::add_component_on_self, action::create_child_on_parent,
                         action::reparent_a_sibling, action::destroy_a_sibling})
            for (bool sibling_first : {false, true}) out.push_back({h, a, sibling_first});
    return out;
}

INSTANTIATE_TEST_SUITE_P(table, destroy_with_meddling_hook, testing::ValuesIn(all_destroy_cases()),
                         [](const testing::TestParamInfo<destroy_case>& info) {
                             std::ostringstream name;
                             // Names within a suite must be unique, which holds because each case
                             // differs in at least one of the three printed fields.
                             name << info.param;
                             return name.str();
                         });

}  // namespace
