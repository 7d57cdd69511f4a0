// The loading screen: a scene loads behind a bar that rises over about a second, the completion
// action runs when the bar is full and "end_loading" comes a second later.
#include "game/ui/loading.h"

#include <gtest/gtest.h>

#include "../core/game_world.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/core/cmessage_center.h"

namespace {

// Keeps the two loading messages in the order they arrive and drops every other message on the
// bus, so a test can compare the whole list.
struct bus_listener : game::IMessage {
    std::vector<std::string> heard;
    void message(game::s_message& msg) override {
        if (msg.m_type == "start_loading" || msg.m_type == "end_loading") heard.push_back(msg.m_type);
    }
};

class loading_screen : public ::testing::Test {
protected:
    loading_screen() {
        root = &g.start();
        screen = root->m_loading.get();
        game::cmessage_center::instance()->add_handle(&listener);
    }
    // The body runs before the members are destroyed, so the listener leaves the bus while both it
    // and the world still exist. The bus is asked for again, and a missing one is skipped.
    ~loading_screen() override {
        if (auto* bus = game::cmessage_center::instance()) bus->remove_handle(&listener);
    }
    std::string text() const { return screen->m_text->get_text(); }
    // The spinner's dark element, or -1 when none is dark.
    int dark_element() const {
        const engine::object* spinner = screen->owner().find("root");
        for (std::size_t i = 0; i < spinner->children().size(); ++i)
            if (!spinner->children()[i]->active_self()) return static_cast<int>(i);
        return -1;
    }

    // Declared before the world, so it is built first and destroyed last and also captures what
    // the world logs while starting and closing.
    engine::log::capture log;
    game::testing::game_world g;
    game::sys* root = nullptr;
    game::loading* screen = nullptr;
    bus_listener listener;
};

TEST_F(loading_screen, a_fast_load_still_fills_the_bar_over_a_second_then_ends_a_second_later) {
    ASSERT_NE(screen, nullptr);
    int actions = 0;
    screen->start_load_scene("scene/room");
    screen->m_action = [&] { ++actions; };
    EXPECT_TRUE(screen->owner().active_self());
    EXPECT_EQ(text(), "Loading...0%");
    // The bar takes about 60 frames, so 30 frames bring it to about 0.5; the tolerance of 0.02
    // allows for little more than one frame, which is worth 1/60 or about 0.017.
    g.frames(30);
    EXPECT_NE(g.w.find("room"), nullptr);  // the scene is there long before the bar is full
    EXPECT_NEAR(screen->m_progress, 0.5f, 0.02f);
    EXPECT_NEAR(screen->m_progress_bar->value(), screen->m_progress, 1e-6f);
    EXPECT_EQ(actions, 0);
    // That makes 61 frames, one past the full bar, so the action has run while the closing message
    // is still a second away.
    g.frames(31);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(text(), "Loading...100%");
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"start_loading"}));
    // The screen is still up at frame 116 and gone by frame 126, which brackets the end about 60
    // frames after the bar filled.
    g.frames(55);
    EXPECT_TRUE(screen->owner().active_self());
    g.frames(10);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"start_loading", "end_loading"}));
    EXPECT_FALSE(screen->owner().active_self());
    EXPECT_EQ(actions, 1);
    EXPECT_NE(game::sys::instance(), nullptr);  // the root is kept across the load
}

TEST_F(loading_screen, the_spinner_moves_one_step_per_tenth_of_a_second_only_while_shown) {
    screen->start_load_scene("scene/room");
    g.frames(1);
    const int first = dark_element();
    ASSERT_GE(first, 0);
    // Six frames are a tenth of a second, so exactly one step; the remainder by 6 covers the wrap
    // from element 5 back to 0.
    g.frames(6);
    EXPECT_EQ(dark_element(), (first + 1) % 6);
    g.frames(150);
    ASSERT_FALSE(screen->owner().active_self());
    const int when_hidden = dark_element();
    screen->owner().set_active(true);
    screen->owner().set_active(false);
    // A spinner still running would take ten steps in these 60 frames and stop four elements
    // further on, since 10 % 6 is 4, so it could not pass by coming full circle.
    g.frames(60);
    EXPECT_EQ(dark_element(), when_hidden);
}

TEST_F(loading_screen, a_scene_that_cannot_load_keeps_the_old_one_and_closes_without_its_action) {
    int actions = 0;
    screen->start_load_scene("scene/no_such_scene");
    screen->m_action = [&] { ++actions; };
    // Ten frames are far less than a full bar and its extra second, so a failed load has to close
    // at once, still sending the end message that pairs with the start.
    g.frames(10);
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(screen->owner().active_self());
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"start_loading", "end_loading"}));
    EXPECT_NE(g.w.find("sys/ui_root"), nullptr);
    EXPECT_TRUE(log.contains("scene 'scene/no_such_scene' did not load"));
}

}  // namespace
