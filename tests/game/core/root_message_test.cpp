// The root answers the bus messages registered for it, each by the file that owns it.
#include "game/core/root_message.h"

#include <gtest/gtest.h>

#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game_world.h"

namespace {

int pings = 0;

const engine::register_words<game::root_message> test_messages{
    {"test_root_ping",
     {[](game::sys&, game::s_message& msg) { pings += msg.m_ints.empty() ? 1 : msg.m_ints[0]; }}}};

TEST(root_messages, a_registered_message_reaches_the_root_and_others_do_nothing) {
    game::testing::game_world g;
    ASSERT_TRUE(g.load_main_scene().ok());
    g.frames(1);
    pings = 0;
    auto* bus = game::cmessage_center::instance();
    ASSERT_NE(bus, nullptr);
    auto msg = std::make_shared<game::s_message>("test_root_ping");
    msg->m_ints = {3};
    bus->add_message(msg);
    bus->add_message("test_root_pong");
    g.frames(2);
    EXPECT_EQ(pings, 3);
}

}  // namespace
