// World services: one per type and world, made on first use, gone with their world in
// reverse order of making.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

std::vector<std::string> teardown;

struct first_service {
    int value = 0;
};

// Looks for both services while it goes: the one made before it is still there, itself not.
struct second_service {
    explicit second_service(engine::world& w) : m_world(w) {}
    ~second_service() {
        teardown.push_back(std::string("second sees first: ") + (m_world.find_service<first_service>() ? "yes" : "no"));
        teardown.push_back(std::string("second sees itself: ") +
                           (m_world.find_service<second_service>() ? "yes" : "no"));
    }
    engine::world& m_world;
};

TEST(world_services, each_world_makes_its_own_once_and_finds_it_again) {
    engine::world a;
    engine::world b;
    EXPECT_EQ(a.find_service<first_service>(), nullptr);
    first_service& in_a = a.service<first_service>();
    in_a.value = 7;
    EXPECT_EQ(&a.service<first_service>(), &in_a);
    EXPECT_EQ(a.find_service<first_service>(), &in_a);
    EXPECT_EQ(b.find_service<first_service>(), nullptr);
    EXPECT_NE(&b.service<first_service>(), &in_a);
    EXPECT_EQ(b.service<first_service>().value, 0);
}

TEST(world_services, go_in_reverse_order_and_are_not_found_while_going) {
    teardown.clear();
    {
        engine::world w;
        w.service<first_service>();
        w.service<second_service>();
    }
    EXPECT_EQ(teardown, (std::vector<std::string>{"second sees first: yes", "second sees itself: no"}));
    engine::world fresh;
    EXPECT_EQ(fresh.find_service<second_service>(), nullptr);
}

}  // namespace
