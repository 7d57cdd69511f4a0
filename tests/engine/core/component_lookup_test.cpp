#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

using engine::component;
using engine::object;
using engine::world;

// A small family of types, so lookups by base and by derived type both get asked.
struct part : component {};
struct wheel : part {};
struct spoke : wheel {};
struct lamp : component {};
// Looks itself up while it goes, as a hook of a dying component may.
struct asker : component {
    std::vector<component*>* seen = nullptr;
    void on_destroy() override {
        if (seen) seen->push_back(owner().get_component<asker>());
    }
};

// What a lookup must answer: the first component of the type not being destroyed.
template <class T>
T* first_live(const object& o) {
    const auto all = o.get_components<T>();
    return all.empty() ? nullptr : all.front();
}

void expect_lookups_match(const object& o) {
    EXPECT_EQ(o.get_component<component>(), first_live<component>(o));
    EXPECT_EQ(o.get_component<part>(), first_live<part>(o));
    EXPECT_EQ(o.get_component<wheel>(), first_live<wheel>(o));
    EXPECT_EQ(o.get_component<spoke>(), first_live<spoke>(o));
    EXPECT_EQ(o.get_component<lamp>(), first_live<lamp>(o));
    EXPECT_EQ(o.get_component<asker>(), first_live<asker>(o));
}

TEST(component_lookup, answers_as_the_walk_does_through_adds_destroys_and_frames) {
    std::vector<component*> seen_while_dying;  // outlives the world, whose teardown still asks
    world w;
    object& o = w.create_object("cart");
    std::mt19937 rng(7);
    int destroyed = 0;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        switch (std::uniform_int_distribution<int>(0, 6)(rng)) {
            case 0: o.add_component<part>(); break;
            case 1: o.add_component<wheel>(); break;
            case 2: o.add_component<spoke>(); break;
            case 3: o.add_component<lamp>(); break;
            case 4: o.add_component<asker>().seen = &seen_while_dying; break;
            case 5: {
                // Deferred: the component stays in the list, dying, until the frame ends.
                const auto& list = o.components();
                if (list.empty()) break;
                w.destroy(*list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(rng)]);
                ++destroyed;
                break;
            }
            default: w.step(1.0f / 60); break;
        }
        expect_lookups_match(o);
    }
    EXPECT_GT(destroyed, 20);
    // A dying component never finds itself.
    for (component* c : seen_while_dying) {
        if (c) {
            EXPECT_FALSE(c->is_destroying());
        }
    }
    EXPECT_FALSE(seen_while_dying.empty());
}

TEST(component_lookup, an_object_destroyed_whole_answers_null_to_its_own_hooks) {
    std::vector<component*> seen;
    world w;
    object& o = w.create_object("cart");
    for (int i = 0; i < 3; ++i) o.add_component<asker>().seen = &seen;
    EXPECT_NE(o.get_component<asker>(), nullptr);  // kept before the object goes
    w.destroy(o);
    w.step(1.0f / 60);
    // Each hook sees only the ones not yet torn down, the last none.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[0], nullptr);
    EXPECT_NE(seen[1], nullptr);
    EXPECT_EQ(seen[2], nullptr);
}

}  // namespace
