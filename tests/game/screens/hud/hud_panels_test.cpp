// The HUD's panels on the started game with the hero made: the mini map's projection and marker
// pools, the resource bar's counters and food countdown, the lamp panel, the drop list, the
// boss panel, the dodge gauge and the small labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../units/hero_world.h"
#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "game/core/cmessage_center.h"
#include "game/data/game_data.h"
#include "game/profile/item_manager.h"
#include "game/data/tables/units.h"
#include "game/screens/hud/dash_prg.h"
#include "game/screens/hud/drop_list.h"
#include "game/screens/hud/text_bars.h"
#include "game/screens/hud/ui_boss_hp.h"
#include "game/screens/hud/ui_cam_rot.h"
#include "game/screens/hud/ui_light_gui.h"
#include "game/screens/hud/ui_mini_map.h"
#include "game/screens/hud/ui_res_bar.h"
#include "game/ui/message_panel.h"
#include "game/ui/ui_fps.h"
#include "game/ui/ui_information.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/unit_light.h"
#include "game/world/camera_control.h"
#include "game/world/camera_root.h"

namespace {

using hero_test::slime;

// Prefab panels are made as separate copies, so a test can alter one without disturbing another.
// Rows in game_data are reached through one shared instance instead, and the tests that change
// unit or lamp rows put them back.
class hud_panels : public hero_test::hero_world {
protected:
    // A fresh copy of a HUD panel prefab under the screens' root.
    engine::object& panel(const char* path) {
        // The copy belongs to the world, and callers get a plain reference to it. The check is an
        // EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
        engine::prefab_result made = engine::instantiate_prefab(g.w, g.assets, path, root->m_ui_root.get());
        EXPECT_TRUE(made.ok()) << made.error;
        made.root()->set_active(true);
        // One frame with the panel active lets its components start before a test reads or drives
        // them.
        frame();
        return *made.root();
    }
    static std::string text_at(const engine::object& o, const char* path) {
        const engine::object* c = o.find(path);
        const auto* t = c ? c->get_component<engine::text>() : nullptr;
        return t ? t->get_text() : "<none>";
    }
    // Takes the message over and steps one frame, so what the listeners did is visible on return.
    void post(std::shared_ptr<game::s_message> msg) {
        bus().add_message(std::move(msg));
        frame();
    }
};

TEST_F(hud_panels, the_mini_map_projects_map_positions_into_its_picture) {
    engine::object& map = panel("ui/hud/mini_map");
    auto* mini = map.get_component<game::ui_mini_map>();
    game::scene_manager& builder = *root->m_scene_tile.get();
    // The tuple holds copies of the three values, which the loop overwrites in the scene's own
    // builder. The std::tie at the end writes them back.
    const auto kept = std::tuple{builder.m_width, builder.m_height, builder.m_tile_size};
    struct projection {
        int width, height;
        float tile;
        glm::vec3 pos, shown;
    };
    // World x and z become the picture's x and y, and the height is dropped. The figures fit a
    // half-tile offset: with a tile of 2, 9 + 1 = 10 and 19 + 1 = 20, and five picture units to
    // one world unit give 50 and 100.
    for (const projection& p : {projection{20, 20, 2.0f, {9, 0, 19}, {50, 100, 0}},
                                projection{0, 20, 2.0f, {9, 3, 19}, {9, 3, 19}},     // no width: unchanged
                                projection{20, 0, 2.0f, {9, 0, 19}, {50, 0, 0}},     // no height: the edge
                                projection{20, 20, 0.0f, {9, 0, 19}, {0, 0, 0}}}) {  // no tile size
        builder.m_width = p.width;
        builder.m_height = p.height;
        builder.m_tile_size = p.tile;
        const glm::vec3 at = mini->get_2d_pos(p.pos);
        EXPECT_NEAR(at.x, p.shown.x, 1e-3f) << p.width << "x" << p.height << " tile " << p.tile;
        EXPECT_NEAR(at.y, p.shown.y, 1e-3f) << p.width << "x" << p.height << " tile " << p.tile;
        EXPECT_EQ(at.z, p.shown.z);
    }
    std::tie(builder.m_width, builder.m_height, builder.m_tile_size) = kept;
}

TEST_F(hud_panels, the_mini_map_pools_unit_markers_by_kind_and_a_dead_unit_loses_its_own) {
    engine::object& map = panel("ui/hud/mini_map");
    auto* mini = map.get_component<game::ui_mini_map>();
    // Each count below is taken after 0.3 seconds of game time, which lets the map catch up with
    // the units.
    seconds(0.3f);
    // The scene may already have markers, so the sizes below are compared with this number and not
    // with a fixed one.
    const std::size_t others = mini->m_units.size();  // units the scene already holds
    game::unit_ex* first = unit_at(slime, 6.0f);
    game::unit_ex* second = unit_at(slime, 7.0f);
    game::unit_ex* ally = root->create_unit(slime);
    ASSERT_TRUE(first && second && ally);
    ally->m_camp = hero->m_camp;  // on the hero's side from the start
    ally->owner().get_transform().set_position(hero->position() + glm::vec3(0.0f, 0.0f, 8.0f));
    seconds(0.3f);
    // Counts the markers that are switched on, told apart by object name: "0" for enemies and "1"
    // for the hero's side. Markers that are off stay in m_units and are skipped here.
    const auto shown = [&](const char* name) {
        int n = 0;
        for (const auto& m : mini->m_units)
            if (m && m->owner().name() == name && m->owner().active_self()) ++n;
        return n;
    };
    // What is left after taking away the two slimes and the ally. If the scene had no other enemy,
    // "0" counts 2 and enemies is 0; the kill then brings the count to 1 and the next slime back
    // to 2.
    const int enemies = shown("0") - 2, friends = shown("1") - 1;
    EXPECT_EQ(mini->m_units.size(), others + 3);
    ASSERT_GE(enemies, 0) << "two enemies";
    EXPECT_GE(friends, 0) << "one friend";
    kill(*first);
    seconds(0.3f);
    EXPECT_EQ(shown("0"), enemies + 1) << "the dead one's marker is off";
    // The dead slime's marker was switched off but kept, so this one takes it over and the pool
    // stays at others + 3. A map that made a new marker each time would reach others + 4.
    unit_at(slime, 9.0f);
    seconds(0.3f);
    EXPECT_EQ(shown("0"), enemies + 2);
    EXPECT_EQ(mini->m_units.size(), others + 3) << "the next enemy reuses the marker";
    EXPECT_TRUE(mini->m_boss.empty());
    // A boss takes a boss marker whatever its camp.
    auto* slime_row = const_cast<game::s_t_unit*>(game::game_data::instance().get_t_unit(slime));
    // The row is shared by all slimes, so this one write turns the second enemy, the ally and the
    // latest slime into bosses, hence at least three boss markers. It goes back to 1 right after
    // the wait, since the checks read only what the map has already built.
    slime_row->m_rank = 3;
    seconds(0.3f);
    slime_row->m_rank = 1;
    EXPECT_GE(mini->m_boss.size(), 3u);
    EXPECT_EQ(shown("0") + shown("1"), 0);
}

TEST_F(hud_panels, the_mini_map_places_camp_markers_from_the_bus_and_a_dungeon_clears_them) {
    engine::object& map = panel("ui/hud/mini_map");
    auto* mini = map.get_component<game::ui_mini_map>();
    game::scene_manager& builder = *root->m_scene_tile.get();
    // The same size and tile as in the projection test, so the posted point (9, 0, 19) must again
    // land at (50, 100).
    builder.m_width = builder.m_height = 20;
    builder.m_tile_size = 2.0f;
    for (const char* word : {"set_home_tag", "set_shop_tag"}) {
        auto msg = std::make_shared<game::s_message>(word);
        // The position travels as three floats in the order x, y, z.
        msg->m_floats = {9.0f, 0.0f, 19.0f};
        post(std::move(msg));
    }
    engine::object& homes = *map.find("home_root");
    ASSERT_EQ(homes.children().size(), 1u);
    EXPECT_TRUE(homes.children()[0]->active_self());
    EXPECT_EQ(homes.children()[0]->get_component<engine::rect>()->anchored_position(), glm::vec2(50, 100));
    EXPECT_EQ(map.find("shop_root")->children().size(), 1u);
    post(std::make_shared<game::s_message>("enter_dungeon"));
    // A second frame on top of the one in post, so that the removed markers have left the child
    // lists before these are checked.
    frame();
    EXPECT_TRUE(homes.children().empty());
    EXPECT_TRUE(map.find("shop_root")->children().empty());
    (void)mini;
}

TEST_F(hud_panels, resource_counters_shorten_large_amounts) {
    struct amount {
        std::int64_t v;
        const char* shown;
    };
    // Amounts from 100000 are given in thousands and from 100000000 in millions, cut and not
    // rounded: 99999999 / 1000 = 99999.999 shows as 99999K, one short of the step to 100M. The
    // pairs sit on both sides of each step.
    for (const amount& a : {amount{123456789, "123M"}, amount{100000000, "100M"}, amount{99999999, "99999K"},
                            amount{100000, "100K"}, amount{99999, "99999"}, amount{0, "0"}})
        EXPECT_EQ(game::ui_res_bar::amount_text(a.v), a.shown) << a.v;
}

TEST_F(hud_panels, the_food_counter_counts_down_below_its_cap_and_rests_at_it) {
    // The recovery interval in milliseconds, so 300 seconds for the cases below.
    game::game_data::instance().m_const["energy_rec"] = 300000.0f;
    const std::int32_t cap = profile->get_t_vip()->m_stamina;
    // Keeps cap - 10 above zero, so the counter starts below its cap with some food left.
    ASSERT_GT(cap, 10);
    profile->m_res[static_cast<std::size_t>(game::e_res_slot::e_res_slot_food)] = cap - 10;
    profile->m_res[static_cast<std::size_t>(game::e_res_slot::e_res_slot_gold)] = 123456789;
    // Started 100 seconds ago, 300 - 100 = 200 seconds remain, which is the 03:20 expected below.
    // The profile is filled in before the bar is made, so its first display already has these
    // values.
    profile->m_food_start_recover_time = root->m_systime.add_seconds(-100);
    engine::object& bar = panel("ui/hud/res_show");
    auto* counters = bar.get_component<game::ui_res_bar>();
    EXPECT_EQ(text_at(bar, "gold/num"), "123M");
    EXPECT_EQ(text_at(bar, "food/num"), std::to_string(cap - 10) + "/" + std::to_string(cap));
    EXPECT_EQ(text_at(bar, "food/count_down"), "03:20");
    EXPECT_TRUE(counters->is_invoking("recover_food_countdown"));
    // Now 400 of the 300 seconds have passed, which would leave -100; the label has to stop at
    // 00:00. No message is posted, so it is the running countdown that must notice, and it gets a
    // second to do so.
    profile->m_food_start_recover_time = root->m_systime.add_seconds(-400);
    seconds(1.0f);
    EXPECT_EQ(text_at(bar, "food/count_down"), "00:00") << "past the interval's end";
    profile->m_res[static_cast<std::size_t>(game::e_res_slot::e_res_slot_food)] = cap;
    // The amounts are written straight into the profile, so the bar has to be told by this message
    // before it compares food with the cap again.
    post(std::make_shared<game::s_message>("updata_res"));
    EXPECT_EQ(text_at(bar, "food/num"), std::to_string(cap) + "/" + std::to_string(cap));
    EXPECT_FALSE(counters->is_invoking("recover_food_countdown"));
    EXPECT_FALSE(bar.find("food/num")->get_component<engine::tween_animation>()->is_playing());

    // A bar without a food counter never starts the countdown.
    engine::object& other = panel("ui/hud/res_show");
    // Low food would start the countdown on a bar that shows it. This bar was made while food was
    // at its cap, so nothing was running yet, and the counter is hidden before the message
    // arrives.
    profile->m_res[static_cast<std::size_t>(game::e_res_slot::e_res_slot_food)] = 1;
    other.find("food")->set_active(false);
    post(std::make_shared<game::s_message>("updata_res"));
    EXPECT_FALSE(other.get_component<game::ui_res_bar>()->is_invoking("recover_food_countdown"));
}

TEST_F(hud_panels, buying_diamonds_is_not_offered_on_taptap) {
    struct platform_case {
        game::e_platform platform;
        int tips;
    };
    for (const platform_case& c : {platform_case{game::e_platform::TapTap, 1}, platform_case{game::e_platform::Google, 0}}) {
        root->m_platform = c.platform;
        engine::object& bar = panel("ui/hud/res_show");
        // Tips from the round before would otherwise be counted again.
        clear_tips();
        bar.find("diamond/add")->get_component<engine::button>()->click();
        frame();
        EXPECT_EQ(tips_showing(game::game_data::instance().get_t_language("100156")), c.tips);
        g.w.destroy(bar);
    }
    // The platform is a setting of the whole game root, so it doesn't stay at the last value tried
    // by accident.
    root->m_platform = game::e_platform::Google;
}

TEST_F(hud_panels, the_lamp_panel_shows_its_level_and_pours_oil) {
    game::unit_light* lamp = hero->m_light.get();
    ASSERT_TRUE(lamp);
    root->m_ui_manager->show("ui_light_gui");
    frame();
    engine::object& gui = *root->m_ui_root->find("ui_light_gui");
    // Counts the lit flames among the panel's four; each active flag adds 0 or 1.
    const auto flames = [&] {
        int n = 0;
        for (int i = 0; i < 4; ++i) n += gui.find("frame/brightness/" + std::to_string(i) + "/fire")->active_self();
        return n;
    };
    struct level {
        int brightness, flames;
        const char* per;
        float glow;
    };
    // The percentage is the level out of 4 and the glow's scale is 4 times the level: 2 / 4 gives
    // 50% and 2 * 4 = 8, while level 4 gives 100% and 16.
    for (const level& l : {level{2, 2, "50%", 8.0f}, level{4, 4, "100%", 16.0f}}) {
        lamp->m_pause = false;
        lamp->set_brightness(l.brightness);
        frame();
        EXPECT_EQ(flames(), l.flames) << l.brightness;
        EXPECT_EQ(text_at(gui, "frame/per"), l.per) << l.brightness;
        EXPECT_FLOAT_EQ(gui.find("frame/light/1")->get_transform().local_scale().x, l.glow);
    }
    // Level 4 lists three attributes, one of them unchanged (green) and the others red.
    EXPECT_EQ(text_at(gui, "frame/att/1"), "110%");
    EXPECT_EQ(gui.find("frame/att/2")->get_component<engine::text>()->color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(gui.find("frame/att/1")->get_component<engine::text>()->color(), glm::vec4(1, 0, 0, 1));

    auto* pour = gui.find("frame/ok")->get_component<engine::button>();
    clear_tips();
    const int time_before = lamp->m_time();
    pour->click();
    frame();
    EXPECT_EQ(tips_showing(game::game_data::instance().get_t_language("100029")), 1) << "no oil";
    EXPECT_EQ(lamp->m_time(), time_before);
    // Two units of oil, so that one pour leaves 1 both in the bag and on the panel's label.
    profile->add_item(root->m_item_manager->create_item(3000400, 2, false), false, false);
    // The time is lowered first, since a refill of a lamp that was already full would not show.
    lamp->set_time(10);
    pour->click();
    frame();
    EXPECT_EQ(profile->get_item_num(3000400), 1);
    EXPECT_EQ(text_at(gui, "frame/oil/num"), "1");
    EXPECT_GT(lamp->m_time(), 10) << "at level 4 the time is refilled";
    lamp->m_pause = true;
    lamp->m_brightness = 0;
    // The fields were written directly and not through set_brightness, so the listeners are called
    // by hand to make the panel redraw.
    for (auto& reaction : lamp->m_action_change) reaction();
    EXPECT_EQ(flames(), 0) << "switched off";

    // A row listing more attributes than the panel has lines, and a level without a row.
    auto& rows = game::game_data::instance().m_light;
    rows[4].m_atts.push_back(9);
    rows[4].m_values.push_back(1.0f);
    lamp->m_pause = false;
    lamp->m_brightness = 4;
    // Emptied so that the count of 1 below covers this redraw alone.
    log.clear();
    for (auto& reaction : lamp->m_action_change) reaction();
    EXPECT_EQ(lines("ui_light_gui/frame/att/3 or display row; skipped"), 1);
    EXPECT_EQ(text_at(gui, "frame/att/2"), "100%") << "the lines it has are written";
    // The rows are indexed by level, so their number is the first level without one: five rows
    // cover 0 to 4, and level 5 is the one named in the log.
    lamp->m_brightness = static_cast<int>(rows.size());
    for (auto& reaction : lamp->m_action_change) reaction();
    EXPECT_EQ(lines("ui_light_gui: no lamp row for level 5; skipped"), 1);
    // The lamp table is shared game data, so the extra entries come off both lists, which have to
    // stay the same length. The lamp also returns to level 4, which has a row.
    rows[4].m_atts.pop_back();
    rows[4].m_values.pop_back();
    lamp->m_brightness = 4;
}

TEST_F(hud_panels, the_drop_list_mirrors_the_heros_drops_and_a_tap_picks_one_up) {
    // This is the HUD's own list and not a copy, so it is only switched on.
    engine::object& list = *root->m_ui_root->find("drop_root");
    list.set_active(true);
    game::item_manager& items = *root->m_item_manager;
    for (int i = 0; i < 2; ++i)
        items.create_drop(hero->position() + glm::vec3(0.5f * i, 0, 0.5f), items.create_item(5010100, 1, false), false);
    // New drops need some time before the hero's control lists them; the next line makes sure that
    // both have arrived.
    seconds(1.5f);
    ASSERT_EQ(control->m_drops.size(), 2u);
    engine::object& entries = *list.find("root");
    // A destroyed entry can still be among the children for a while, so those on their way out are
    // left out of the count.
    const auto live = [&] {
        std::vector<engine::object*> out;
        for (const auto& c : entries.children())
            if (!c->is_destroying()) out.push_back(c.get());
        return out;
    };
    ASSERT_EQ(live().size(), 2u);
    EXPECT_NE(text_at(*live()[0], "scroll/name"), "");
    live()[0]->get_component<engine::button>()->click();
    frame();
    EXPECT_EQ(control->m_drops.size(), 1u);
    EXPECT_EQ(live().size(), 1u) << "its entry goes the next frame";
    // Takes the drop from the hero's list without a tap on its entry, so the list has to follow
    // m_drops itself and not just its own buttons.
    control->remove_drop(*control->m_drops.front().get());
    frame();
    EXPECT_TRUE(live().empty()) << "a drop leaving by other means loses its entry too";

    // A name 40 wider than its frame scrolls by 40.
    engine::object& name = *list.find("sub/scroll/name");
    // The entries are made from "sub", so the name is widened there before the next drop appears.
    auto* name_rect = name.get_component<engine::rect>();
    name_rect->set_anchor_max({0, 1});
    // With the frame W wide the name is W + 40, and W - (W + 40) = -40 is the distance the tween
    // must move it to bring its end into view.
    name_rect->set_size_delta({list.find("sub/scroll")->get_component<engine::rect>()->rect_in_parent().size.x + 40, 0});
    items.create_drop(hero->position() + glm::vec3(0, 0, 0.5f), items.create_item(5010100, 1, false), false);
    seconds(1.5f);
    ASSERT_EQ(live().size(), 1u);
    const auto* scroll = live()[0]->find("scroll/name")->get_component<engine::tween_animation>();
    EXPECT_EQ(scroll->m_to, glm::vec3(-40, 0, 0));
    EXPECT_TRUE(scroll->is_playing());
}

TEST_F(hud_panels, a_drop_tapped_with_a_full_bag_stays_with_a_tip) {
    engine::object& list = *root->m_ui_root->find("drop_root");
    list.set_active(true);
    game::item_manager& items = *root->m_item_manager;
    while (!profile->is_bag_full()) profile->add_item(items.create_item(5010100, 1, false), false, false);
    // This item is made outside the bag, which the loop above has filled, so picking it up has no
    // room to succeed.
    items.create_drop(hero->position() + glm::vec3(0, 0, 0.5f), items.create_item(5010100, 1, false), false);
    seconds(1.5f);
    ASSERT_EQ(control->m_drops.size(), 1u);
    clear_tips();
    list.find("root")->children()[0]->get_component<engine::button>()->click();
    frame();
    // The tap must leave the drop where it is, so that the item isn't lost.
    EXPECT_EQ(control->m_drops.size(), 1u);
    EXPECT_EQ(tips_showing(game::game_data::instance().get_t_language("100001")), 1);
}

// The dodge gauge: full and away while no charge is spent; a spent charge takes its share of
// the fill, which comes back with the cool-down; with every charge spent it flashes; once all
// are back it leaves by its appearing tween run backwards.
TEST_F(hud_panels, the_dodge_gauge_shows_spent_charges_refilling_and_leaves_once_all_are_back) {
    engine::object& gauge_object = panel("ui/hud/dash_prg");
    auto* gauge = gauge_object.get_component<game::dash_prg>();
    ASSERT_NE(gauge, nullptr);
    const std::shared_ptr<game::skill> dash = control->m_dash_skill;
    ASSERT_TRUE(dash);
    EXPECT_EQ(gauge->m_dash, dash) << "the gauge shows the hero's dodge";
    const game::s_t_skill* row = dash->m_t_skill();
    ASSERT_TRUE(row);
    // Held as a float, so that 1 / n is a half and not an integer division giving 0.
    const float n = static_cast<float>(row->m_count);
    ASSERT_EQ(row->m_count, 2) << "the cases below spend both charges";
    const engine::image& fill = *gauge->m_prg.get();
    engine::object& root_of = *gauge->m_root.get();
    // Two separate tweens: the one on the root fades the whole gauge in and out, the one on the
    // fill's own object flashes when no charge is left.
    const engine::tween_animation& appear = *root_of.get_component<engine::tween_animation>();
    const engine::tween_animation& flash = *fill.owner().get_component<engine::tween_animation>();
    const auto seen = [&] { return root_of.get_component<engine::canvas_group>()->alpha(); };

    frame();
    EXPECT_FLOAT_EQ(fill.fill_amount(), 1.0f);
    EXPECT_FALSE(appear.is_playing());
    EXPECT_FLOAT_EQ(seen(), 0.0f) << "away while nothing is spent";

    // Spends a charge on the skill itself, without the dash button. The cool-down is read right
    // after it, while it still has its full length.
    dash->release_start(nullptr);  // the first charge
    const float period = dash->get_cool();
    ASSERT_GT(period, 0.4f);
    frame();
    EXPECT_NEAR(fill.fill_amount(), 1.0f - 1.0f / n, 0.02f);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(seen(), 1.0f) << "it came up";
    EXPECT_FALSE(flash.is_playing()) << "a charge is left";
    // With the 0.3 seconds already waited, this comes to half a cool-down. One spent charge of two
    // leaves 0.5, and half of it back gives 1 - 0.25 = 0.75.
    seconds(period / 2.0f - 0.3f);
    EXPECT_NEAR(fill.fill_amount(), 1.0f - 0.5f / n, 0.03f) << "half the cool-down gives half the charge back";

    // Spent while the first is half back, so the fill falls from about 0.75 to about 0.25, below
    // the 0.5 it had after the first charge.
    dash->release_start(nullptr);  // the last charge
    frame();
    EXPECT_LT(fill.fill_amount(), 1.0f - 1.0f / n);
    EXPECT_TRUE(flash.is_playing()) << "no charge left";

    // Long enough for both charges to return one after the other, with a little over for frame
    // rounding.
    seconds(2.0f * period + 0.1f);
    EXPECT_FLOAT_EQ(fill.fill_amount(), 1.0f);
    EXPECT_FALSE(flash.is_playing());
    // The fill is full before the gauge is gone; the fade-out needs its own time after that.
    seconds(0.3f);
    EXPECT_FLOAT_EQ(seen(), 0.0f) << "it went back the way it came";
    EXPECT_FALSE(appear.is_playing());
}

TEST_F(hud_panels, the_boss_panel_shows_the_nearest_boss_within_twenty_and_hides_when_none_is_left) {
    engine::object& boss_panel = panel("ui/hud/boss_hp");
    auto* panel_of = boss_panel.get_component<game::ui_boss_hp>();
    game::unit_ex* far = unit_at(slime, 15.0f);
    game::unit_ex* near = unit_at(slime, 10.0f);
    ASSERT_TRUE(far && near);
    // Bosses by rank: the panel hears of them as they are made.
    for (game::unit_ex* b : {far, near}) {
        // Both slimes were made with an ordinary rank, so after the change the creation message is
        // posted again for each, with a weak handle to the unit, for the panel to take them as
        // bosses.
        const_cast<game::s_t_unit*>(b->m_data->m_t_unit)->m_rank = 3;
        auto msg = std::make_shared<game::s_message>("create_unit");
        msg->m_object.emplace_back(engine::weak<game::unit_ex>(b));
        post(std::move(msg));
    }
    seconds(0.2f);
    EXPECT_EQ(panel_of->m_target_boss.get(), near);
    EXPECT_TRUE(boss_panel.find("hp")->active_self());
    // Both are moved to 40, twice the panel's range. With no boss in range to replace it, the
    // target is kept and the panel doesn't blink out.
    for (game::unit_ex* b : {far, near}) b->owner().get_transform().set_position(hero->position() + glm::vec3(0, 0, 40));
    seconds(0.2f);
    EXPECT_EQ(panel_of->m_target_boss.get(), near) << "both farther than 20: the last one shown stays";
    for (game::unit_ex* b : {far, near}) g.w.destroy(b->owner());
    seconds(0.2f);
    EXPECT_FALSE(boss_panel.active_self());
    EXPECT_FALSE(panel_of->is_invoking("update_show"));
    // The row is looked up by id again, since the units it was reached through are destroyed. It
    // is shared by all slimes, so the ordinary rank is put back.
    const_cast<game::s_t_unit*>(game::game_data::instance().get_t_unit(slime))->m_rank = 1;
}

TEST_F(hud_panels, area_banners_fps_camera_drag_and_timed_messages) {
    engine::object& info = g.w.create_object("information");
    // The labels are in place before the component is added, so it can find them when it starts.
    for (const char* banner : {"areaname", "achievement"}) info.create_child(banner).create_child("name").add_component<engine::text>();
    info.add_component<game::ui_information>();
    frame();
    struct area {
        bool first;
        const char* banner;
    };
    for (const area& a : {area{true, "achievement/name"}, area{false, "areaname/name"}}) {
        auto msg = std::make_shared<game::s_message>("enter_area");
        // The banner's own path serves as the area name, so the text found there can only have
        // come from this message.
        msg->m_values = {a.banner};
        // True marks a first visit, which uses the "achievement" banner; false uses "areaname".
        msg->m_bools = {a.first};
        post(std::move(msg));
        EXPECT_EQ(text_at(info, a.banner), a.banner);
    }

    // The counter runs only with the developer flag.
    for (bool developer : {false, true}) {
        // Set before the counter is made, since the counter switches its own object off when the
        // flag is missing.
        root->m_developer = developer;
        engine::object& fps = g.w.create_object("fps");
        auto& label = fps.create_child("text").add_component<engine::text>();
        fps.add_component<game::ui_fps>().m_text = &label;
        seconds(0.6f);
        EXPECT_EQ(fps.active_self(), developer);
        if (developer) {
            const std::string shown = label.get_text();
            EXPECT_TRUE(shown == "FPS:59" || shown == "FPS:60" || shown == "FPS:61") << shown;
        }
    }
    root->m_developer = false;

    game::camera_control* cam = root->m_player_cam->m_control.get();
    ASSERT_TRUE(cam);
    engine::object& area = g.w.create_object("cam_rot");
    area.add_component<game::ui_cam_rot>();
    // No event trigger is added here; it comes with ui_cam_rot, so it is looked up only after the
    // component has had a frame.
    frame();
    const float yaw = cam->rotationX;
    auto* trigger = area.get_component<engine::event_trigger>();
    trigger->send(engine::event_trigger_type::pointer_down, {{100, 100}, {0, 0}, {100, 100}});
    // The pointer moves 10 pixels to the right of where it was pressed, and at half a degree a
    // pixel the yaw grows by 5.
    trigger->send(engine::event_trigger_type::drag, {{110, 100}, {10, 0}, {100, 100}});
    EXPECT_FLOAT_EQ(cam->rotationX - yaw, 5.0f);

    engine::object& note = g.w.create_object("note");
    note.create_child("Text").add_component<engine::text>();
    auto& panel_note = note.add_component<game::message_panel>();
    frame();
    // The label has to show at once, without a frame, and be gone after its half second; the wait
    // of 0.6 goes just past that.
    panel_note.set_info("hello", 0.5f);
    EXPECT_TRUE(note.find("Text")->active_self());
    seconds(0.6f);
    EXPECT_FALSE(note.find("Text")->active_self());
}

}  // namespace
