// The profile's resources with their level and VIP rules, and the bus messages they post.
#include <gtest/gtest.h>

#include "game/screens/popups/ui_levelup.h"

#include "game/core/cmessage_center.h"
#include "game/data/tables/shop.h"
#include "profile_world.h"

namespace {

using namespace profile_test;
using game::e_res_slot;

// Records the type of every message the bus delivers.
struct recorder : game::IMessage {
    std::vector<std::string> types;
    void message(game::s_message& msg) override { types.push_back(msg.m_type); }
    long count(const std::string& type) const { return std::count(types.begin(), types.end(), type); }
};

// SetUp loads the profile through make_hero, then puts the recorder on the bus and empties it, so
// a test counts only the messages its own calls post.
class resources : public ::testing::Test {
protected:
    void SetUp() override {
        w.make_hero();
        game::cmessage_center::instance()->add_handle(&bus);
        deliver();
    }
    // The bus is a singleton that was handed the address of a member, so the recorder has to leave
    // it before the fixture is destroyed.
    void TearDown() override { game::cmessage_center::instance()->remove_handle(&bus); }
    game::player& p() { return *w.profile; }
    // Delivers what is pending and forgets it.
    void deliver() {
        // Frames first, then the clear: the other way round, a message still pending would arrive
        // afterwards and be counted.
        w.g.frames(2);
        bus.types.clear();
    }

    // Declared before the world, so it also captures what the world logs while it is built and
    // torn down.
    engine::log::capture log;
    profile_world w;
    recorder bus;
};

TEST_F(resources, experience_for_several_levels_rises_them_at_once) {
    // Of these 750 points 650 go into reaching level 3 and 100 stay toward the next. The two
    // thresholds are passed in one call, which posts one level_up.
    p().add_res(e_res_slot::e_res_slot_exp, 200 + 450 + 100);
    EXPECT_EQ(w.hero().m_level, 3);
    EXPECT_EQ(p().get_res(e_res_slot::e_res_slot_exp), 100);
    w.g.frames(2);
    EXPECT_EQ(bus.count("level_up"), 1);
    EXPECT_EQ(bus.count("add_exp"), 1);
    const engine::object* popup = w.root->m_ui_root.get()->find("ui_others/ui_levelup");
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->active_self()) << "the level-up popup";
    EXPECT_EQ(popup->get_component<game::ui_levelup>()->m_level_text->get_text(), "3");
    // At the top level all experience is spent and the level stays.
    w.hero().m_level = 20;
    deliver();
    p().add_res(e_res_slot::e_res_slot_exp, 5000);
    EXPECT_EQ(w.hero().m_level, 20);
    EXPECT_EQ(p().get_res(e_res_slot::e_res_slot_exp), 0);
    w.g.frames(2);
    EXPECT_EQ(bus.count("add_exp"), 0);
    EXPECT_EQ(bus.count("level_up"), 0);
}

TEST_F(resources, vip_points_raise_the_vip_level_and_the_capacities) {
    EXPECT_EQ(p().get_t_vip()->m_bag, 30);
    // The 1105 points pay 300 and 800 for VIP level 2 and leave 5; the bag grows from 30 to 40
    // with the level.
    p().add_res(e_res_slot::e_res_slot_vip, 300 + 800 + 5);
    EXPECT_EQ(p().m_vip(), 2);
    EXPECT_EQ(p().get_res(e_res_slot::e_res_slot_vip), 5);
    EXPECT_EQ(p().get_t_vip()->m_bag, 40);
    // A stored level the table lacks gives the highest row's capacities, logged.
    p().set_vip(17);
    EXPECT_EQ(p().get_t_vip()->m_bag, 50);
    EXPECT_TRUE(log.contains("no VIP row 17"));
}

TEST_F(resources, spending_checks_the_slot_and_posts) {
    deliver();
    EXPECT_TRUE(p().has_res(e_res_slot::e_res_slot_iron, 0));
    EXPECT_TRUE(p().sub_res(e_res_slot::e_res_slot_iron, 0));
    EXPECT_FALSE(p().sub_res(e_res_slot::e_res_slot_gold, 501));
    EXPECT_EQ(p().get_res(e_res_slot::e_res_slot_gold), 500);
    w.g.frames(2);
    // The spend of zero and the refused spend leave a single message between them.
    EXPECT_EQ(bus.count("updata_res"), 1);
    p().set_activity(150);
    EXPECT_EQ(p().m_activity(), 100);
    // Needs no starting value because is_res writes it either way: the slot on success, and on
    // failure 10, one past the last valid slot.
    game::e_res_slot slot;
    EXPECT_TRUE(game::player::is_res(diamond, slot));
    EXPECT_EQ(slot, e_res_slot::e_res_slot_diamond);
    EXPECT_FALSE(game::player::is_res(bread, slot));
    EXPECT_EQ(static_cast<int>(slot), 10);
}

TEST_F(resources, adding_posts_what_the_hud_listens_for) {
    w.bag().resize(7);
    if (const auto sword = w.bag()[4]) p().remove_item(sword.get());  // the first run's, its skill with it
    p().add_item(w.make(worn_sword), false, false);
    p().add_item(w.make(wood, 3), false, false);
    w.g.frames(2);
    EXPECT_EQ(bus.count("select_weapon"), 1);
    EXPECT_EQ(bus.count("refresh_quick_bar"), 0) << "only usable items refresh the quick bar";
    p().add_item(w.make(bread, 3), false, false);
    w.g.frames(2);
    EXPECT_EQ(bus.count("refresh_quick_bar"), 1);
}

TEST_F(resources, a_slot_outside_the_list_indexes_nothing) {
    // The casts reach values outside the list on both sides: 10 is the first past the end and -1
    // lies below the start.
    p().add_res(static_cast<e_res_slot>(10), 5);
    p().add_res(static_cast<e_res_slot>(-1), 5);
    EXPECT_EQ(p().get_res(static_cast<e_res_slot>(12)), 0);
    // Even an amount of zero is refused here, while a valid slot such as iron accepts it.
    EXPECT_FALSE(p().has_res(static_cast<e_res_slot>(10), 0));
    EXPECT_TRUE(log.contains("resource slot 10 is outside 0 to 9"));
}

TEST(profile_resources, nothing_is_indexed_before_the_profile_is_loaded) {
    engine::log::capture log;
    profile_world w;
    // make_hero has not run, so the profile is not loaded: the add is dropped and the read below
    // gives 0.
    w.profile->add_res(e_res_slot::e_res_slot_gold, 5);
    EXPECT_FALSE(w.profile->sub_res(e_res_slot::e_res_slot_gold, 0));
    EXPECT_EQ(w.profile->get_res(e_res_slot::e_res_slot_gold), 0);
    EXPECT_TRUE(log.contains("before the profile was loaded"));
}

TEST(profile_resources, weakness_holds_only_from_level_ten) {
    engine::log::capture log;
    profile_world w;
    w.make_hero();
    w.profile->set_weak(true);
    EXPECT_FALSE(w.profile->m_weak());
    w.hero().m_level = 10;
    w.profile->set_weak(true);
    EXPECT_TRUE(w.profile->m_weak());
    w.profile->m_die_times = 14;
    // Fourteen deaths give 10, so the weakness level does not follow the count one for one.
    EXPECT_EQ(w.profile->m_weak_level(), 10);
}

}  // namespace
