// Where stories start on arriving in the camp: the first run's opening and the guides of the
// first unlock and the levels, each played once, after which the held queue runs on.
#include <gtest/gtest.h>

#include "../profile/progress_world.h"
#include "engine/novel/novel.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/ui/ui_manager.h"

namespace {

using namespace profile_test;

// Brings a hero to the camp in a test world and checks which story starts, what the store
// remembers and whether the UI queue is held or free. arrive() stands for coming home, frames()
// gives the queued steps time to run, and skip() jumps to the end of the playing story. A stored
// key keeps a story from starting on a later arrival, so tests set or read those keys directly.
class guide_stories : public ::testing::Test {
protected:
    guide_stories() { ui().show("main_gui"); }
    game::ui_manager& ui() { return *t.w.root->m_ui_manager; }
    engine::kv_store& store() { return t.w.g.store; }
    engine::novel::novel& player() { return t.w.g.w.service<engine::novel::novel>(); }
    std::string playing() { return player().current() ? player().current()->name : ""; }
    void arrive() {
        t.p().m_at_home = true;
        t.p().enter_town();
    }
    void frames(int n) { t.w.g.frames(n); }
    void skip() {
        std::string error;
        ASSERT_TRUE(player().run("GotoIngoreLabel", {}, {}, error)) << error;
        frames(2);
    }

    // Declared before t, so it is already capturing while the world is built and until the world
    // is gone.
    engine::log::capture log;
    progress_world t;
};

TEST_F(guide_stories, the_first_arrival_plays_the_opening_and_the_name_lets_the_opening_map_build) {
    arrive();
    frames(2);
    EXPECT_EQ(playing(), "opening");
    skip();
    EXPECT_TRUE(ui().get_wait_ui()) << "the opening ends still holding the queue for the name";
    frames(3);
    EXPECT_FALSE(store().has_key("main_story"));
    engine::object* dialog = t.w.g.w.find("sys/ui_root/ui_others/ui_inputname");
    ASSERT_TRUE(dialog && dialog->is_live());
    dialog->find("frame/input")->get_component<engine::input_field>()->set_text("Delver");
    std::string why;
    ASSERT_TRUE(engine::press(t.w.g.w, "sys/ui_root/ui_others/ui_inputname/frame/submit", why)) << why;
    frames(3);
    EXPECT_TRUE(store().has_key("main_story")) << "the queued opening step ran";
}

TEST_F(guide_stories, the_first_unlock_plays_its_guide_once_then_the_queue_runs) {
    // With this key stored the arrival passes over the opening and goes to the unlock guide.
    store().set_string("main_story", "");
    arrive();
    frames(3);
    EXPECT_EQ(playing(), "guide_bandage");
    EXPECT_TRUE(ui().get_wait_ui());
    EXPECT_TRUE(store().has_key("first_unlock_200000"));
    skip();
    EXPECT_FALSE(ui().get_wait_ui()) << "the guide's end releases the queue";
    EXPECT_FALSE(t.w.root->m_game_pause);
    // Clears the finished story, so a name seen after the second arrival can only be a newly
    // started one.
    player().reset_state();
    arrive();
    frames(3);
    EXPECT_EQ(playing(), "") << "played once";
}

TEST_F(guide_stories, a_guide_whose_story_is_missing_still_lets_the_queue_run) {
    game::s_t_guidestory row;
    row.m_id = 99;
    row.m_type = static_cast<std::int32_t>(game::e_story_type::Level);
    row.m_value = "1";
    row.m_script_name = "no_such_story";
    t.w.data().m_guidestory.put(99, row);
    t.p().show_level_story();
    frames(3);
    // The guide is marked as played even though its story was not found.
    EXPECT_TRUE(store().has_key("first_level_guide_1"));
    EXPECT_TRUE(log.contains("no_such_story"));
    EXPECT_FALSE(ui().get_wait_ui());
}

}  // namespace
