// Arriving in the camp: the opening, the first unlock, guide flags and the queued popups.
#include <gtest/gtest.h>

#include "game/ui/ui_manager.h"
#include "progress_world.h"

namespace {

using namespace profile_test;

// Drives enter_town directly, without a scene change. A test prepares the store and the profile,
// calls arrive(), and lets run_queue() play what the arrival queued; the store's keys then tell
// which steps have been shown.
class town : public ::testing::Test {
protected:
    game::ui_manager& ui() { return *t.w.root->m_ui_manager; }
    engine::kv_store& store() { return t.w.g.store; }
    void arrive() {
        t.p().m_at_home = true;
        t.p().enter_town();
    }
    // Runs the queued steps, one a frame, with the HUD on top and nothing waiting.
    void run_queue(int frames = 10) {
        if (!ui().is_open("main_gui")) ui().show("main_gui");
        for (int i = 0; i < frames; ++i) {
            // Cleared inside the loop, because an arrival raises the flag and a step that raised
            // it again would hold up the rest of the queue.
            ui().set_wait_ui(false);
            t.w.g.frames(1);
        }
    }

    engine::log::capture log;
    progress_world t;
};

TEST_F(town, the_first_arrival_waits_for_the_opening) {
    arrive();
    // The arrival counts as made although the opening has still to play; a false m_init is also
    // what lets return_game save.
    EXPECT_FALSE(t.p().m_init);
    EXPECT_TRUE(ui().get_wait_ui());
    EXPECT_TRUE(t.p().m_first_unlock.empty());
    run_queue(1);
    EXPECT_TRUE(store().has_key("main_story"));
}

TEST_F(town, after_the_opening_the_first_unlock_and_guides_come_once) {
    // The presence of this key marks the opening as seen; without it the arrival stops at the
    // opening and unlocks nothing.
    store().set_string("main_story", "");
    // Two maps are enough for guide_level2 but not for guide_level3, which the third map inserted
    // below brings.
    t.p().m_discover_maps = {"home", "main_1"};
    arrive();
    EXPECT_EQ(t.p().m_first_unlock, std::vector<std::int32_t>{200000});
    EXPECT_EQ(t.p().m_last_unlock_id, 200000);
    EXPECT_EQ(store().get_string("guide_level2"), "1");
    EXPECT_FALSE(store().has_key("guide_level3")) << "two maps visited";
    run_queue();
    EXPECT_TRUE(store().has_key("first_unlock_200000"));
    t.p().m_discover_maps.insert("main_2");
    arrive();
    // The second arrival finds unlock 200000 already made and does not add it again.
    EXPECT_EQ(t.p().m_first_unlock.size(), 1u);
    EXPECT_EQ(store().get_string("guide_level3"), "1");
}

TEST_F(town, level_guides_queue_every_row_and_write_only_missing_keys) {
    t.w.hero().m_level = 4;  // rows for levels 2 and 4
    // Guide 2 counts as shown, so only guide 4 is missing. Once the queue has written its key, the
    // second call has nothing left and returns false.
    store().set_string("first_level_guide_2", "");
    EXPECT_TRUE(t.p().show_level_story());
    run_queue();
    EXPECT_TRUE(store().has_key("first_level_guide_4"));
    EXPECT_FALSE(t.p().show_level_story());
}

TEST_F(town, an_active_monthly_card_gives_its_diamonds_once_a_day) {
    store().set_string("main_story", "");
    store().set_string("advise", "");
    t.p().m_monthly_card_end = t.now.add_hours(48);
    const std::int32_t before = t.p().get_res(game::e_res_slot::e_res_slot_diamond);
    arrive();
    run_queue();
    // The amount is read from the gift table, so the test follows the data when the row changes.
    const std::int32_t gift = t.w.data().get_t_gift(100070)->get_value_int(0);
    EXPECT_EQ(t.p().get_res(game::e_res_slot::e_res_slot_diamond), before + gift);
    EXPECT_TRUE(t.p().m_monthly_card_get);
    // The card is still active here; the flag set by the first gift is what holds back a second
    // one.
    arrive();
    run_queue();
    EXPECT_EQ(t.p().get_res(game::e_res_slot::e_res_slot_diamond), before + gift);
    t.p().get_monthly_card(3);
    EXPECT_TRUE(log.contains("get_monthly_card: no gift row 3"));
}

}  // namespace

namespace {

using namespace profile_test;

TEST(profile_resuming, return_game_saves_in_the_camp_once_the_start_is_done) {
    progress_world t;
    // Removed first, so that finding the key later proves a new save.
    t.w.g.store.delete_key("save1");
    t.p().m_at_home = true;
    auto* bus = game::cmessage_center::instance();
    bus->add_message("return_game");
    t.w.g.frames(2);
    EXPECT_FALSE(t.w.g.store.has_key("save1")) << "before the first camp arrival";
    // The only condition changed between the two messages; the profile is at home for both.
    t.p().m_init = false;
    bus->add_message("return_game");
    t.w.g.frames(2);
    EXPECT_TRUE(t.w.g.store.has_key("save1"));
}

}  // namespace

namespace {

using namespace profile_test;

TEST(first_camp_arrival, level_costumes_catch_up_and_the_weakness_resumes_or_ends) {
    engine::log::capture log;
    progress_world t;
    // Written straight into the field, so no level-up runs and the arrival itself has to grant the
    // costume, exactly once.
    t.w.hero().m_level = 20;  // costume 3 wants level 20, passed before this row counted
    t.p().m_die_times = 1;
    t.p().m_init_weak = true;
    t.p().set_weak(true);
    // m_weak_remain is the moment the weakness ends, not a duration: five seconds ago ends it, 100
    // seconds ahead keeps it.
    t.p().m_weak_remain = t.now.add_seconds(-5);
    t.p().init_afert_enter_town();
    EXPECT_EQ(std::count(t.p().m_fashions_id.begin(), t.p().m_fashions_id.end(), 3), 1);
    EXPECT_FALSE(t.p().m_weak()) << "its time ran out";
    t.p().set_weak(true);
    t.p().m_weak_remain = t.now.add_seconds(100);
    t.p().init_afert_enter_town();
    EXPECT_TRUE(t.p().m_weak()) << "resumed for the time left";
}

}  // namespace
