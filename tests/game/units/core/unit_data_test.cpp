/*
 * Checks the unit record that holds hit points, mana, poise, durability and items, above all its
 * limits and the moment of death. Tests change a value through the record's setters and its add
 * and cost calls, then read it back. Deaths and weapon tips go out as bus messages, so a test
 * registers a counter with count() first and calls deliver() before looking at it. Counters are
 * not reset between deliveries, so their numbers are totals.
 */
#include <gtest/gtest.h>

#include "game/profile/item.h"
#include "game/units/unit_fixture.h"

namespace {

using game::e_unit_attribute;
using unit_test::unit_world;

// Counts the messages of one type that reach the receivers.
struct message_counter : game::IMessage {
    std::string type;
    int count = 0;
    std::vector<bool> bools;
    void message(game::s_message& msg) override {
        if (msg.m_type != type) return;
        ++count;
        // Flags are appended in order of arrival, so a test can compare the whole sequence and not
        // just the last state.
        bools.insert(bools.end(), msg.m_bools.begin(), msg.m_bools.end());
    }
};

class unit_record : public unit_world {
protected:
    message_counter& count(const std::string& type) {
        // Each counter is allocated on its own because the bus keeps its address and the test a
        // reference; both stay valid when the vector grows.
        counters.push_back(std::make_unique<message_counter>());
        counters.back()->type = type;
        game::cmessage_center::instance()->add_handle(counters.back().get());
        return *counters.back();
    }
    void deliver() { game::cmessage_center::instance()->dispatch(0.0f); }
    std::vector<std::unique_ptr<message_counter>> counters;
};

TEST_F(unit_record, init_twice_leaves_seven_leading_entries_and_reads_the_constants) {
    game::unit_data& d = *make_unit("m").m_data;
    // make_unit() has already run init() once, so this second run must not add another seven
    // entries.
    d.init();
    EXPECT_EQ(d.m_items.size(), 7u);
    EXPECT_FLOAT_EQ(d.m_base_mp, 50.0f);
    EXPECT_FLOAT_EQ(d.m_mp_heal, 2.0f);
    EXPECT_EQ(d.m_level, 1);
}

TEST_F(unit_record, a_unit_id_without_a_row_is_logged_and_keeps_no_rows) {
    game::unit_data d;
    d.m_id = 999;
    d.init();
    EXPECT_EQ(d.m_t_unit, nullptr);
    EXPECT_TRUE(logged("怪物有问题，大概率id不对 ID:999"));
}

TEST_F(unit_record, set_hp_stores_the_value_unchanged_and_kills_at_zero_or_below) {
    game::unit_ex& u = make_unit("m", 100, "test_monster");
    auto& died = count("died");
    // set_hp() does not clamp, unlike cost_hp(), which stops at 0.
    u.m_data->set_hp(-5.0f);
    EXPECT_FLOAT_EQ(u.m_data->get_hp(), -5.0f);
    deliver();
    EXPECT_EQ(died.count, 1);
}

TEST_F(unit_record, set_hp_and_recover_hp_kill_once_per_life) {
    game::unit_ex& u = make_unit("m", 100, "test_monster");
    auto& died = count("died");
    u.m_data->set_hp(0.0f);
    u.m_data->set_hp(-5.0f);     // already dead
    u.m_data->recover_hp(0.0f);  // still dead
    deliver();
    EXPECT_EQ(died.count, 1);
    // Being dead is remembered apart from the hit points. Raising them to 0.5 and dropping them to
    // 0 again is still the same death; revive() is what allows another.
    u.m_data->recover_hp(0.5f);  // hit points alone do not end the death
    u.m_data->set_hp(0.0f);
    deliver();
    EXPECT_EQ(died.count, 1);
    u.revive(0.5f);  // back to life
    u.m_data->set_hp(0.0f);
    deliver();
    EXPECT_EQ(died.count, 2);
}

TEST_F(unit_record, cost_hp_kills_once_and_never_leaves_a_negative_value) {
    game::unit_ex& u = make_unit("m", 100, "test_monster");
    auto& died = count("died");
    u.m_data->set_hp(10.0f);
    u.m_data->cost_hp(15.0f);
    EXPECT_FLOAT_EQ(u.m_data->get_hp(), 0.0f);
    u.m_data->cost_hp(5.0f);  // a later hit on the body
    deliver();
    EXPECT_EQ(died.count, 1);
    EXPECT_FLOAT_EQ(u.m_data->get_hp(), 0.0f);
}

TEST_F(unit_record, a_unit_killed_by_a_hit_ends_every_call_it_had_scheduled) {
    game::unit_ex& u = make_unit("m", 100, "test_monster");
    int ran = 0;
    u.invoke("recover", 0.5f, [&] { ++ran; });
    u.invoke("taunt", 1.0f, [&] { ++ran; });
    u.invoke_repeating("regen", 0.1f, 0.1f, [&] { ++ran; });
    // The kill comes before any frame has run, so none of the three calls has had a chance to fire
    // yet.
    u.m_data->set_hp(10.0f);
    u.m_data->cost_hp(15.0f);
    ASSERT_TRUE(u.is_die());
    for (int i = 0; i < 90; ++i) frame();  // 1.5 s: each would have run by now
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(u.is_invoking("regen"));
}

TEST_F(unit_record, drones_never_lose_hit_points) {
    game::unit_data& d = *make_unit("drone", 103).m_data;
    d.set_hp(10.0f);
    d.cost_hp(4.0f);
    EXPECT_FLOAT_EQ(d.get_hp(), 10.0f);
}

TEST_F(unit_record, hit_point_and_poise_losses_are_ignored_in_the_map_editor) {
    game::unit_data& d = *make_unit("m").m_data;
    d.set_hp(10.0f);
    d.set_stable(50.0f);
    // The flag is raised after the values are set, so the checks concern only the two losses.
    root->m_is_edit = true;
    d.cost_hp(4.0f);
    d.cost_stable(20.0f);
    EXPECT_FLOAT_EQ(d.get_hp(), 10.0f);
    EXPECT_FLOAT_EQ(d.get_stable(), 50.0f);
}

TEST_F(unit_record, adding_stops_at_the_maximum_and_add_hp_per_skips_a_dead_unit) {
    game::unit_data& d = *make_unit("m").m_data;
    d.set_hp(200.0f);
    d.add_hp(100.0f);
    EXPECT_FLOAT_EQ(d.get_hp(), 220.0f);
    d.set_mp(10.0f);
    d.add_mp(100.0f);
    EXPECT_FLOAT_EQ(d.get_mp(), 50.0f);
    d.set_stable(500.0f);
    EXPECT_FLOAT_EQ(d.get_stable(), 100.0f);
    // The field is written directly to get a unit at 0 without going through set_hp(), which would
    // also kill it.
    d.m_hp = 0.0f;
    d.add_hp_per(0.5f);
    EXPECT_FLOAT_EQ(d.get_hp(), 0.0f);
}

TEST_F(unit_record, adding_after_a_rise_of_the_maximum_rescales_the_sum_then_caps_it) {
    game::unit_data& d = *make_unit("m").m_data;
    d.get_att(e_unit_attribute::e_max_hp);  // 220
    d.set_hp(100.0f);
    d.m_level = 2;  // maximum 240
    // The amount is added before the rescale. The other order would give 100 x 240 / 220 + 10,
    // about 119.1, and for the mana below 30 x 60 / 50 + 10 = 46 instead of 48.
    d.add_hp(10.0f);
    EXPECT_FLOAT_EQ(d.get_hp(), 120.0f);  // (100 + 10) x 240 / 220
    d.set_mp(30.0f);                      // of 50
    d.m_base_mp = 60;                     // maximum 60
    d.add_mp(10.0f);
    EXPECT_FLOAT_EQ(d.get_mp(), 48.0f);  // (30 + 10) x 60 / 50
}

TEST_F(unit_record, cost_mp_cases) {
    struct mp_case {
        float mana, cost;
        bool ok;
        float left;
    };
    // A negative cost succeeds and changes nothing, a cost equal to the mana is allowed and leaves
    // 0, and a cost too high by 1 is refused without taking anything.
    const mp_case cases[] = {{10, -1, true, 10}, {10, 10, true, 0}, {10, 4, true, 6}, {10, 11, false, 10}};
    game::unit_data& d = *make_unit("m").m_data;
    for (const auto& c : cases) {
        d.m_mp = c.mana;
        EXPECT_EQ(d.cost_mp(c.cost), c.ok) << c.cost;
        EXPECT_FLOAT_EQ(d.get_mp(), c.left) << c.cost;
    }
}

TEST_F(unit_record, the_heros_broken_and_mended_weapon_posts_the_defense_tip_once_each) {
    game::unit_data& d = *make_unit("hero", 100, "plain", true).m_data;
    auto& tips = count("set_defense_tip");
    // Writing the field directly gives a starting value without a message. The tip then goes out
    // only on a crossing: 3 to 0 posts true, 0 to 0 nothing, and 0 to 5 false.
    d.m_durability = 3.0f;
    d.set_durability(0.0f);
    d.set_durability(0.0f);
    deliver();
    EXPECT_EQ(tips.bools, (std::vector<bool>{true}));
    d.set_durability(5.0f);
    deliver();
    EXPECT_EQ(tips.bools, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(d.get_durability(), 5.0f);
    d.set_durability(1000.0f);
    EXPECT_FLOAT_EQ(d.get_durability(), 220.0f);
}

TEST_F(unit_record, restart_empties_a_destroyed_worn_slot_and_drops_destroyed_bag_items) {
    game::s_t_item lasting, fleeting;
    lasting.m_id = 1;
    fleeting.m_id = 2;
    fleeting.m_destroy = 1;
    game::unit_data& d = *make_unit("m").m_data;
    auto make_item = [](const game::s_t_item& row) {
        auto it = std::make_shared<game::item>();
        it->m_t_item = &row;
        return it;
    };
    d.m_items[3] = make_item(fleeting);
    d.m_items[4] = make_item(lasting);
    d.m_items.push_back(make_item(fleeting));
    d.m_items.push_back(make_item(lasting));
    // Entries 0 to 6 are worn slots found by index, so a destroyed item there leaves a null and
    // the others keep their places. Bag entries from 7 on are erased instead: the lasting item
    // moves from 8 to 7, and 7 + 1 = 8 entries remain.
    d.restart();
    ASSERT_EQ(d.m_items.size(), 8u);
    EXPECT_EQ(d.m_items[3], nullptr);
    ASSERT_NE(d.m_items[4], nullptr);
    EXPECT_EQ(d.m_items[4]->m_t_item, &lasting);
    EXPECT_EQ(d.m_items[7]->m_t_item, &lasting);
}

TEST_F(unit_record, the_checkpoint_copy_is_read_back) {
    game::unit_data& d = *make_unit("m").m_data;
    d.set_hp(100.0f);
    d.set_mp(20.0f);
    d.set_durability(30.0f);
    d.write_record();
    // The live values are overwritten with 1, so the old numbers can only come back from the copy.
    // Staying above 0 also avoids a death.
    d.set_hp(1.0f);
    d.set_mp(1.0f);
    d.set_durability(1.0f);
    d.read_record();
    EXPECT_FLOAT_EQ(d.get_hp(), 100.0f);
    EXPECT_FLOAT_EQ(d.get_mp(), 20.0f);
    EXPECT_FLOAT_EQ(d.get_durability(), 30.0f);
}

TEST_F(unit_record, a_resource_item_names_its_slot_only_for_first_values_one_to_nine) {
    auto& items = game::game_data::instance().m_items;
    game::s_t_item row;
    row.m_values = {"12"};
    items.put(5, row);
    row.m_values = {"4"};
    items.put(6, row);
    // The value 1 doubles as the fallback: "12" lies outside one to nine, and no row is put here
    // for id 7. A caller cannot tell this from a row that really says 1.
    EXPECT_EQ(game::unit_data::get_res_type(5), 1);
    EXPECT_EQ(game::unit_data::get_res_type(6), 4);
    EXPECT_EQ(game::unit_data::get_res_type(7), 1);
}

}  // namespace
