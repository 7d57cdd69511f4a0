// The root and the bus belong to the world that made them: the content check runs a second
// world beside the game's, and neither may see the other's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game_world.h"

namespace {

using game::cmessage_center;
using game::sys;
using game::testing::game_world;

struct listener : engine::component, game::IMessage {
    std::vector<std::string> seen;
    void message(game::s_message& m) override { seen.push_back(m.m_type); }
};

// Records what code of its world reaches while the world is stepped.
struct probe : engine::component {
    sys* root = nullptr;
    cmessage_center* bus = nullptr;
    game::game_data* data = nullptr;
    void update() override {
        root = sys::instance();
        bus = cmessage_center::instance();
        data = &game::game_data::instance();
    }
};

TEST(world_singletons, two_worlds_each_reach_their_own_root_bus_and_game_data) {
    game_world game;
    ASSERT_TRUE(game.load_main_scene().ok());
    game.frames(1);
    sys* game_root = sys::instance();
    cmessage_center* game_bus = cmessage_center::instance();
    ASSERT_NE(game_root, nullptr);
    ASSERT_NE(game_bus, nullptr);
    ASSERT_TRUE(game_root->startup_done()) << game_root->startup_error();
    auto& heard = game.w.create_object("listener").add_component<listener>();
    game_bus->add_handle(&heard);
    auto& seen = game.w.create_object("probe").add_component<probe>();
    {
        game_world check;
        EXPECT_EQ(sys::instance(), nullptr);
        EXPECT_EQ(cmessage_center::instance(), nullptr);
        ASSERT_TRUE(check.load_main_scene().ok());
        check.frames(1);

        // The second world's root is its own, not a duplicate of the game's.
        sys* check_root = sys::instance();
        ASSERT_NE(check_root, nullptr);
        EXPECT_NE(check_root, game_root);
        EXPECT_NE(check.w.find("sys"), nullptr);
        EXPECT_TRUE(check_root->startup_done()) << check_root->startup_error();
        EXPECT_NE(cmessage_center::instance(), game_bus);

        cmessage_center::instance()->add_message("check_only");
        check.frames(2);
        game.frames(2);
        EXPECT_EQ(seen.root, game_root);
        EXPECT_EQ(seen.bus, game_bus);
        EXPECT_EQ(seen.data, &game.w.service<game::game_data>());
        EXPECT_TRUE(heard.seen.empty());
    }
    EXPECT_EQ(sys::instance(), game_root);
    EXPECT_EQ(cmessage_center::instance(), game_bus);
    game_bus->add_message("game_only");
    game.frames(2);
    EXPECT_EQ(heard.seen, std::vector<std::string>{"game_only"});
}

}  // namespace
