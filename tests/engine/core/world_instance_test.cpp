/*
 * Checks how code finds the world it runs in, and the one component of a type that has claimed its
 * place there. A world being stepped is the current one; otherwise the newest live world is.
 * world_instance<T>::get() answers for the current world and in() for a named one, so the tests
 * open a second world in an inner scope to shift the answer and close it to shift it back.
 */
#include "engine/core/world_instance.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace {

struct the_one : engine::component {};

// Runs `call` in its hooks, so a test sees what code of the world being run sees.
struct probe : engine::component {
    std::function<void()> call;
    void awake() override {
        // On an active object awake runs inside add_component, before the test can set `call`,
        // hence the check. update has none, so `call` must be set before a step.
        if (call) call();
    }
    void update() override { call(); }
};

TEST(world_current, is_the_world_being_stepped_else_the_newest_live_one) {
    auto first = std::make_unique<engine::world>();
    engine::world* seen = nullptr;
    first->create_object("p").add_component<probe>().call = [&] { seen = engine::world::current(); };
    {
        engine::world second;
        EXPECT_EQ(engine::world::current(), &second);
        first->step(0.1f);
        EXPECT_EQ(seen, first.get());
        EXPECT_EQ(engine::world::current(), &second);
        // Cleared so that the check after the scope cannot pass on the value left by the step.
        seen = nullptr;
        auto& late = first->create_object("late");
        {
            // A component's awake runs as code of its own world, built outside its frame too.
            const engine::world::construction_scope building(*first);
            // The scope holds awake back until it closes, so `call` is set in time for it.
            late.add_component<probe>().call = [&] { seen = engine::world::current(); };
        }
        EXPECT_EQ(seen, first.get());
    }
    EXPECT_EQ(engine::world::current(), first.get());

    // Destroyed out of order, the older world is never left current once gone.
    engine::world* newer = nullptr;
    auto third = std::make_unique<engine::world>();
    newer = third.get();
    first.reset();
    EXPECT_EQ(engine::world::current(), newer);
    third.reset();
    EXPECT_EQ(engine::world::current(), nullptr);
}

TEST(world_instance, each_world_keeps_its_own_and_a_second_claim_is_refused) {
    engine::world a;
    auto& in_a = a.create_object("one").add_component<the_one>();
    EXPECT_EQ(engine::world_instance<the_one>::get(), nullptr);
    ASSERT_TRUE(engine::world_instance<the_one>::claim(a, in_a));
    EXPECT_EQ(engine::world_instance<the_one>::get(), &in_a);
    EXPECT_FALSE(engine::world_instance<the_one>::claim(a, a.create_object("two").add_component<the_one>()));
    {
        engine::world b;
        // `b` is now the newest world, so get() asks it and finds nothing although `a` has a
        // holder.
        EXPECT_EQ(engine::world_instance<the_one>::get(), nullptr);
        auto& in_b = b.create_object("one").add_component<the_one>();
        EXPECT_TRUE(engine::world_instance<the_one>::claim(b, in_b));
        EXPECT_EQ(engine::world_instance<the_one>::get(), &in_b);
        EXPECT_EQ(engine::world_instance<the_one>::in(a), &in_a);
    }
    EXPECT_EQ(engine::world_instance<the_one>::get(), &in_a);

    // A destroyed holder frees the place.
    a.destroy(in_a.owner());
    // destroy() takes effect in a step, and one of zero length is enough.
    a.step(0.0f);
    EXPECT_EQ(engine::world_instance<the_one>::get(), nullptr);
    auto& next = a.create_object("next").add_component<the_one>();
    EXPECT_TRUE(engine::world_instance<the_one>::claim(a, next));
}

}  // namespace
