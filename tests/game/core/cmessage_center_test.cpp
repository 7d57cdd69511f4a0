/*
 * Checks the order, timing and lifetime rules of the message bus. Listeners in a bare world append
 * to one shared list, so that list shows the order across receivers as well as across messages. A
 * posted message waits for a dispatch, which runs due delayed actions first and then delivers the
 * due messages. Many tests call dispatch by hand with a fixed step; those about destroyed objects
 * also step the world, because a destroy takes effect only at the end of a step.
 */
#include "game/core/cmessage_center.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "game/core/sys.h"

namespace {

using game::cmessage_center;
using game::s_message;

// A receiver component that records "<name>:<type>" and may run a reaction.
struct listener : engine::component, game::IMessage {
    // Points at the fixture's list. It is used without a null check, so it must be set before the
    // first message arrives.
    std::vector<std::string>* seen = nullptr;
    std::string name;
    // Runs after the message is recorded, so anything the reaction causes appears later in the
    // list. Empty means no reaction.
    std::function<void(s_message&)> react;
    void message(s_message& m) override {
        seen->push_back(name + ":" + m.m_type);
        if (react) react(m);
    }
};

struct bus_fixture : ::testing::Test {
    // Declared before the world and therefore destroyed after it, so the listeners' pointers to
    // this list stay valid while the world is torn down.
    std::vector<std::string> seen;
    engine::world w;
    cmessage_center* bus = nullptr;

    void SetUp() override {
        bus = &w.create_object("bus").add_component<cmessage_center>();
        // Holds only if no earlier bus is still registered, since a second bus destroys itself and
        // leaves the first in place.
        ASSERT_EQ(cmessage_center::instance(), bus);
    }
    // Sets the fields before registering, so a listener added in the middle of a delivery is ready
    // for the message being delivered.
    listener& add_listener(const std::string& name) {
        auto& l = w.create_object(name).add_component<listener>();
        l.seen = &seen;
        l.name = name;
        bus->add_handle(&l);
        return l;
    }
    // Advances the bus by one sixtieth of a second without stepping the world, so objects marked
    // for destruction stay until a test steps it.
    void dispatch() { bus->dispatch(1.0f / 60.0f); }
};

// One message goes to all receivers before the next message starts.
TEST_F(bus_fixture, messages_of_one_frame_go_in_posting_order_to_receivers_in_registration_order) {
    add_listener("a");
    add_listener("b");
    bus->add_message("one");
    bus->add_message(std::make_shared<s_message>("two"));
    bus->add_message("three");
    bus->add_message(std::shared_ptr<s_message>());  // ignored
    EXPECT_EQ(bus->get_message_num("one"), 0);       // not counted before the dispatch moves it
    dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"a:one", "b:one", "a:two", "b:two", "a:three", "b:three"}));
}

TEST_F(bus_fixture, delay_of_half_a_second_fires_on_the_31st_dispatch) {
    add_listener("a");
    bus->add_message(std::make_shared<s_message>("late", 0.5f));
    // Thirty dispatches add up to about half a second, and the message must still be waiting after
    // them. While it waits it counts as one pending message.
    for (int i = 1; i <= 30; ++i) {
        dispatch();
        ASSERT_TRUE(seen.empty()) << "delivered early, at dispatch " << i;
        EXPECT_EQ(bus->get_message_num("late"), 1);
    }
    dispatch();
    EXPECT_EQ(seen, std::vector<std::string>{"a:late"});
}

TEST_F(bus_fixture, waiting_messages_keep_their_posting_order_while_others_are_delivered) {
    add_listener("a");
    // A delay of 0.02 s is longer than one step of about 0.0167 s, so the w messages outlast the
    // first dispatch. Taking n1 and n2 out from between them must not change their order.
    for (auto [name, delay] :
         {std::pair{"w1", 0.02f}, {"n1", 0.0f}, {"w2", 0.02f}, {"n2", 0.0f}, {"w3", 0.02f}})
        bus->add_message(std::make_shared<s_message>(name, delay));
    dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"a:n1", "a:n2"}));
    bus->add_message("n3");
    dispatch();
    dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"a:n1", "a:n2", "a:n3", "a:w1", "a:w2", "a:w3"}));
    EXPECT_EQ(bus->get_message_num("w1"), 0);
}

TEST_F(bus_fixture, a_message_posted_during_delivery_waits_for_the_next_dispatch) {
    listener& a = add_listener("a");
    // The answer is posted while the bus is delivering. Holding it back for the next dispatch
    // keeps two receivers that answer each other from looping forever within one frame.
    a.react = [this](s_message& m) {
        if (m.m_type == "ping") bus->add_message("pong");
    };
    bus->add_message("ping");
    dispatch();
    EXPECT_EQ(seen, std::vector<std::string>{"a:ping"});
    dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"a:ping", "a:pong"}));
}

TEST_F(bus_fixture, registration_changes_during_delivery_reach_every_later_receiver) {
    listener& a = add_listener("a");
    add_listener("b");
    listener* late = nullptr;
    // Changes the list of receivers while the bus walks through it. The new receiver still gets
    // the current message, and "a" misses only the next one.
    a.react = [&](s_message&) {
        bus->remove_handle(&a);  // removing the current receiver must not skip "b"
        if (!late) late = &add_listener("late");
    };
    bus->add_message("m");
    dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"a:m", "b:m", "late:m"}));
    bus->add_handle(late);  // already registered: one entry
    // Removing null must leave the list as it was.
    bus->remove_handle(nullptr);
    bus->add_message("n");
    dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"a:m", "b:m", "late:m", "b:n", "late:n"}));
}

TEST_F(bus_fixture, a_destroyed_receiver_is_never_called) {
    listener& a = add_listener("a");
    add_listener("b");
    w.destroy(a.owner());
    w.step(0.0f);  // the destroy lands; "a" never unregistered itself
    bus->add_message("m");
    dispatch();
    EXPECT_EQ(seen, std::vector<std::string>{"b:m"});
}

TEST_F(bus_fixture, a_receiver_destroyed_in_a_frame_takes_the_rest_of_that_frame_and_nothing_after) {
    listener& a = add_listener("a");
    listener& b = add_listener("b");
    a.react = [&](s_message& m) {
        if (m.m_type == "kill") w.destroy(b.owner());  // lands at the end of the frame
    };
    bus->add_message("kill");
    bus->add_message("m");
    // Stepping the world runs the bus as well, so there is no separate dispatch here.
    w.step(1.0f / 60.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"a:kill", "b:kill", "a:m", "b:m"}));
    bus->add_message("n");
    w.step(1.0f / 60.0f);
    EXPECT_EQ(seen.back(), "a:n");
    // Four deliveries from the first frame and one from the second: "b" did not get "n".
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(bus_fixture, delayed_actions_run_before_messages_and_nested_ones_join_the_same_pass) {
    add_listener("a");
    bus->add_message("m");
    bus->add_delay_action("outer", 0.0f, [&] {
        seen.push_back("outer");
        // Added while the actions are running and due at once, so it runs in the same pass, still
        // ahead of the message posted before it.
        bus->add_delay_action("inner", 0.0f, [&] { seen.push_back("inner"); });
    });
    dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner", "a:m"}));
}

TEST_F(bus_fixture, remove_delay_action_removes_every_action_of_that_name_only) {
    // The name is captured by value because the action runs after the loop variable is gone.
    for (const char* name : {"x", "keep1", "x", "keep2"})
        bus->add_delay_action(name, 0.0f, [this, name] { seen.push_back(name); });
    bus->remove_delay_action("x");
    dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"keep1", "keep2"}));
    bus->add_delay_action("y", 0.0f, [this] { seen.push_back("y"); });
    bus->clear_all_delay_action();
    dispatch();
    // The list still has its two earlier entries, so "y" never ran.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(bus_fixture, a_receiver_counts_the_message_being_delivered_but_not_those_already_delivered) {
    listener& a = add_listener("a");
    std::vector<int> counts;
    a.react = [&](s_message& m) { counts.push_back(bus->get_message_num(m.m_type)); };
    bus->add_message("m");
    bus->add_message("m");
    bus->add_message(std::make_shared<s_message>("m", 1.0f));  // still waiting: counted each time
    dispatch();
    // The first delivery counts itself, the second message and the delayed one, which makes 3. The
    // second counts itself and the delayed one, which makes 2.
    EXPECT_EQ(counts, (std::vector<int>{3, 2}));
    EXPECT_EQ(bus->get_message_num("m"), 1);
}

TEST_F(bus_fixture, a_delayed_action_added_with_an_owner_already_destroyed_never_runs) {
    listener& a = add_listener("a");
    // The handle is already empty when the action is added. The bus must tell this apart from an
    // action added with no owner at all, which does run.
    const engine::weak<listener> owner(&a);
    w.destroy(a.owner());
    w.step(0.0f);
    ASSERT_FALSE(owner);
    bus->add_delay_action(
        "late", 0.0f, [&] { seen.push_back("ran"); }, owner);
    dispatch();
    dispatch();
    EXPECT_TRUE(seen.empty());
}

TEST_F(bus_fixture, a_delayed_action_with_a_destroyed_owner_is_dropped) {
    listener& a = add_listener("a");
    bus->add_delay_action(
        "reset_stable", 0.1f, [&] { seen.push_back("ran"); }, &a);
    w.destroy(a.owner());
    w.step(0.0f);
    // Ten steps make about 0.17 s, well past the delay of 0.1 s, so the action had its chance to
    // run.
    for (int i = 0; i < 10; ++i) dispatch();
    EXPECT_TRUE(seen.empty());
}

TEST_F(bus_fixture, nothing_is_delivered_and_no_delay_counts_down_while_the_root_is_loading) {
    add_listener("a");
    auto& root = w.create_object("sys").add_component<game::sys>();
    root.set_loading(true);
    EXPECT_TRUE(bus->is_loading());
    // The delay is shorter than one step, so a countdown during loading would show at once. The
    // test keeps the message to read its remaining time.
    auto msg = std::make_shared<s_message>("m", 0.01f);
    bus->add_message(msg);
    dispatch();
    dispatch();
    EXPECT_TRUE(seen.empty());
    EXPECT_FLOAT_EQ(msg->time, 0.01f);
    root.set_loading(false);
    dispatch();
    dispatch();
    EXPECT_EQ(seen, std::vector<std::string>{"a:m"});
}

TEST_F(bus_fixture, a_second_bus_destroys_itself_and_posts_go_to_the_first) {
    add_listener("a");
    w.create_object("other").add_component<cmessage_center>();
    // The second bus goes only when the step ends, and its whole object goes with it.
    w.step(0.0f);
    EXPECT_EQ(w.find("other"), nullptr);
    EXPECT_EQ(cmessage_center::instance(), bus);
    cmessage_center::instance()->add_message("m");
    dispatch();
    EXPECT_EQ(seen, std::vector<std::string>{"a:m"});
}

TEST_F(bus_fixture, network_messages_go_to_every_receiver_in_order) {
    // Network messages arrive through their own method, so this receiver ignores the ordinary one
    // and records only the description.
    struct net_listener : engine::component, game::IMessage {
        std::vector<std::string>* seen;
        void message(s_message&) override {}
        void net_message(game::s_net_message& m) override { seen->push_back(m.m_des); }
    };
    auto& n = w.create_object("n").add_component<net_listener>();
    n.seen = &seen;
    bus->add_handle(&n);
    bus->add_net_message({"first", 0.0f, {}});
    bus->add_net_message({"second", 0.0f, {}});
    dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
