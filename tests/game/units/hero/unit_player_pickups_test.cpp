// What the hero meets in a map: pickups that open, fly in and enter the bag; interactables,
// beans and triggers; the guide trail.
#include <gtest/gtest.h>

#include <algorithm>
#include <pugixml.hpp>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/item_drop.h"
#include "game/profile/item_manager.h"
#include "game/units/hero/guide.h"
#include "game/units/hero/unit_bean.h"
#include "game/units/hero/unit_interact.h"
#include "game/units/hero_world.h"
#include "game/world/time_events.h"

namespace hero_test {
namespace {

constexpr std::int32_t gold = 1000100, worn_helm = 5010100, wood = 2000200;

class pickups : public hero_world {
protected:
    // A pickup of that item `offset` away from the hero, started (closed for its first second).
    game::item_drop& drop_at(std::int32_t item_id, glm::vec3 offset, std::int32_t num = 1) {
        // create_drop puts the new object at the end of m_drops, so it is taken from there before
        // the frame, which starts the component and may change the list. The returned reference
        // dies with the pickup; tests that let it arrive watch it through a weak handle.
        game::item_manager& items = *root->m_item_manager;
        items.create_drop(hero->position() + offset, items.create_item(item_id, num, false), false);
        engine::object* made = items.m_drops.back().get();
        frame();
        return *made->get_component<game::item_drop>();
    }
    int bag_count(std::int32_t id) const { return profile->get_item_num(id); }
    // Every cell of the bag taken.
    void fill_bag() {
        // The first slot_count entries are kept apart from the bag. The resize cuts off whatever
        // the bag held, and m_bag items are then added behind those slots, which makes the bag
        // exactly full.
        auto& bag = hero->m_data->m_items;
        bag.resize(game::unit_data::slot_count);
        for (int i = 0; i < profile->get_t_vip()->m_bag; ++i)
            bag.push_back(root->m_item_manager->create_item(worn_helm, 1, false));
        ASSERT_TRUE(profile->is_bag_full());
    }
    // Looks at the clip each audio source on the root holds, not at whether it is still sounding,
    // so a short sound can be found after it has ended.
    bool sound_playing(const std::string& clip) const {
        for (const auto* s : root->owner().get_components<engine::audio_source>())
            if (s->m_clip == clip) return true;
        return false;
    }
};

struct flight_case {
    const char* name;
    float distance;
    float dt;
    float after_one_frame;  // distance left, -1 when arrived
};

class pickup_flight : public pickups, public ::testing::WithParamInterface<flight_case> {};

TEST_P(pickup_flight, moves_ten_units_a_second_and_arrives_within_a_step) {
    const flight_case& c = GetParam();
    game::item_drop& drop = drop_at(wood, {c.distance, 0.0f, 0.0f});
    const engine::weak<game::item_drop> handle(&drop);
    const int before = bag_count(wood);
    // Setting the player starts the flight at once, even though this pickup has not yet been
    // through its closed first second.
    drop.set_player(control);
    frame(c.dt);
    if (c.after_one_frame < 0.0f) {
        EXPECT_FALSE(handle);
        EXPECT_EQ(bag_count(wood), before + 1);
        return;
    }
    // Between the two frames the pickup must still exist and must not have reached the bag's count
    // early; the second frame is then long enough for the rest of the way in both cases that get
    // here.
    ASSERT_TRUE(handle);
    EXPECT_NEAR(glm::distance(drop.get_transform().position(), hero->position()), c.after_one_frame, 1e-4f);
    frame(c.dt);
    EXPECT_FALSE(handle);
    EXPECT_EQ(bag_count(wood), before + 1);
}

// At ten units a second, 0.016 s covers 0.16, more than the 0.05 to go. A frame of 0.02 s covers
// 0.2 of 0.3 and leaves 0.1; one of 0.05 s covers 0.5 of 0.9 and leaves 0.4.
INSTANTIATE_TEST_SUITE_P(steps, pickup_flight,
                         ::testing::Values(flight_case{"within_the_step", 0.05f, 0.016f, -1.0f},
                                           flight_case{"two_frames", 0.3f, 0.02f, 0.1f},
                                           flight_case{"longer_frames", 0.9f, 0.05f, 0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(pickups, a_flying_pickup_follows_a_moving_hero) {
    game::item_drop& drop = drop_at(wood, {3.0f, 0.0f, 0.0f});
    const engine::weak<game::item_drop> handle(&drop);
    drop.set_player(control);
    int frames = 0;
    // The limit of 120 frames ends the loop when the pickup never catches the hero, so the test
    // fails instead of hanging.
    while (handle && frames < 120) {
        hero->owner().get_transform().set_position(hero->position() + glm::vec3(0.0f, 0.0f, 0.05f));
        frame();
        ++frames;
    }
    EXPECT_FALSE(handle);
    // To a standing hero 3 m take 18 frames at a sixth of a metre each. The hero moves sideways to
    // the line of flight, so a pickup that follows needs more; one aimed at the old place would
    // not.
    EXPECT_GT(frames, 18);  // 3 m at 10 m/s, chasing a hero that walks away at 3 m/s
}

TEST_F(pickups, a_pickup_under_the_hero_is_noticed_only_once_it_opens) {
    const int before = bag_count(worn_helm);
    game::item_drop& drop = drop_at(worn_helm, {0.3f, 0.0f, 0.0f});
    const engine::weak<game::item_drop> handle(&drop);
    // The hero is within reach from the start, so only the opening can change the answer: after
    // 0.9 s the pickup is still closed, and with 0.2 s more it is past its first second.
    seconds(0.9f);
    EXPECT_FALSE(control->find_drop());
    seconds(0.2f);
    ASSERT_TRUE(control->find_drop());
    EXPECT_EQ(control->m_drops.front().get(), &drop);
    EXPECT_EQ(drop.player(), nullptr);  // equipment waits for the pick
    control->pick_drop();
    // The pick takes the drop off the waiting list at once, while the item enters the bag only
    // when the flight ends. The 0.3 m take about 0.03 s, well inside the next wait.
    EXPECT_FALSE(control->find_drop());
    seconds(0.2f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(bag_count(worn_helm), before + 1);
}

TEST_F(pickups, only_resources_automatic_and_survival_kinds_fly_by_themselves) {
    using t = game::e_item_type;
    for (auto [type, flies] : {std::pair{t::e_item_res, true},
                               {t::e_item_autouse, true},
                               {t::e_item_survival_exp, true},
                               {t::e_item_survival_coin, true},
                               {t::e_item_equip, false},
                               {t::e_item_stone, false}})
        EXPECT_EQ(game::unit_player::flies_by_itself(type), flies) << static_cast<int>(type);
    // add_drop splits the two kinds. The coins get the hero as their player and never join
    // m_drops, while the helm is listed and waits; adding it a second time leaves one entry.
    game::item_drop& coins = drop_at(gold, {0.5f, 0.0f, 0.0f}, 30);
    game::item_drop& helm = drop_at(worn_helm, {0.5f, 0.0f, 0.0f});
    control->add_drop(coins);
    control->add_drop(helm);
    control->add_drop(helm);
    EXPECT_EQ(coins.player(), control);
    ASSERT_EQ(control->m_drops.size(), 1u);
    EXPECT_EQ(control->m_drops.front().get(), &helm);
}

TEST_F(pickups, the_label_shows_the_name_in_its_quality_colour_once_the_pickup_opens) {
    game::item_drop& drop = drop_at(worn_helm, {5.0f, 0.0f, 0.0f});
    // The label is a separate object under prg_root, not a child of the pickup, so it has to be
    // shown, placed and destroyed along with it by code.
    engine::object* label = drop.m_ui_name.get();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->parent(), root->m_ui_root->find("prg_root"));
    EXPECT_FALSE(label->active_self());
    const auto& row = *drop.m_item->m_t_item;
    const auto* text = label->get_component<engine::text>();
    EXPECT_EQ(text->get_text(), row.m_name);
    const auto* colour = game::game_data::instance().get_t_color("item_quality_color_" + std::to_string(row.m_quality));
    ASSERT_TRUE(colour);
    EXPECT_EQ(text->color(), colour->get_color());
    seconds(1.1f);
    EXPECT_TRUE(label->active_self());
    // It stands over the pickup's label point as the hero's camera sees it.
    const engine::camera* cam = root->player_camera();
    ASSERT_TRUE(cam);
    const glm::vec3 seen = cam->world_to_screen(drop.m_ui_name_root->get_transform().position());
    const glm::vec2 placed = label->get_component<engine::rect>()->anchored_position();
    // world_to_screen gives pixels while the label is placed in canvas units, so each axis is
    // scaled by canvas size over pixel size. On a canvas 1000 wide shown on 500 pixels, a point at
    // pixel 100 belongs at 200.
    const glm::vec2 to_canvas = root->m_ui_root->get_component<engine::rect>()->rect_in_parent().size / cam->pixel_size();
    EXPECT_NEAR(placed.x, seen.x * to_canvas.x, 0.01f);
    EXPECT_NEAR(placed.y, seen.y * to_canvas.y, 0.01f);
    // The handle is taken before the pickup is destroyed, because the label goes with it and the
    // plain pointer is no longer usable after the frame.
    const engine::weak<engine::object> handle(label);
    g.w.destroy(drop.owner());
    frame();
    EXPECT_FALSE(handle);
}

TEST_F(pickups, the_pick_with_a_full_bag_tips_and_leaves_the_drop_waiting) {
    game::item_drop& drop = drop_at(wood, {0.5f, 0.0f, 0.0f});
    // Removing the drop before listing it by hand leaves exactly one entry, whether or not the
    // hero had already noticed it, and spares the test the wait for the opening.
    control->remove_drop(drop);
    control->m_drops.emplace_back(&drop);
    fill_bag();
    control->pick_drop();
    // A refused pick must lose nothing: the drop stays listed and gets no player, so it can be
    // picked once there is room.
    EXPECT_TRUE(control->find_drop());
    EXPECT_EQ(drop.player(), nullptr);
    EXPECT_TRUE(sound_playing("sound/ui/show_tip"));
    EXPECT_TRUE(sound_playing("sound/ui/bag_full"));
}

TEST_F(pickups, the_pick_with_nothing_waiting_does_nothing_and_gone_pickups_leave_the_list) {
    fill_bag();
    // The bag is full but nothing waits, so this pick must not raise the full-bag tip; the sound
    // check at the end covers this call as well as the later one.
    control->pick_drop();
    game::item_drop& drop = drop_at(worn_helm, {0.5f, 0.0f, 0.0f});
    // The entry is put in by hand and its object destroyed, which leaves a dead handle in the
    // list. find_drop and pick_drop have to cope with it, and it must be gone afterwards.
    control->m_drops.emplace_back(&drop);
    g.w.destroy(drop.owner());
    frame();
    EXPECT_FALSE(control->find_drop());
    control->pick_drop();
    EXPECT_FALSE(sound_playing("sound/ui/show_tip"));
    EXPECT_TRUE(control->m_drops.empty());
}

TEST_F(pickups, an_arrival_into_a_full_bag_lays_a_new_closed_pickup_at_the_heros_feet) {
    fill_bag();
    // 0.05 is less than one frame's flight of about 0.17, so the pickup arrives in the single
    // frame that follows set_player.
    game::item_drop& drop = drop_at(wood, {0.05f, 0.0f, 0.0f});
    const engine::weak<engine::object> arrived(&drop.owner());
    drop.set_player(control);
    frame();
    EXPECT_FALSE(arrived);
    game::item_manager& items = *root->m_item_manager;
    // One entry means that the arrived pickup has left the list and its replacement has joined it,
    // so the item is neither lost nor doubled.
    ASSERT_EQ(items.m_drops.size(), 1u);
    engine::object* fallen = items.m_drops.front().get();
    // The replacement was made during the last frame; this one lets it start before its item and
    // colliders are read.
    frame();
    auto* again = fallen->get_component<game::item_drop>();
    EXPECT_EQ(again->m_item->id(), wood);
    EXPECT_LT(glm::distance(fallen->get_transform().position(), hero->position()), 0.01f);
    // Closed shows as colliders switched off. The hero stands right on the new pickup, and with
    // them on it could be noticed again straight away.
    for (const auto* c : fallen->get_components<engine::collider>()) EXPECT_FALSE(c->enabled());
}

TEST_F(pickups, gold_picked_up_at_camp_adds_nothing_but_still_sounds) {
    profile->m_at_home = true;
    const int before = profile->get_res(game::e_res_slot::e_res_slot_gold);
    // The flight and the sound are the same at camp as elsewhere; only the credit is left out. The
    // second half repeats the pickup with the flag cleared and gets its 40, which shows that the
    // flag makes the difference.
    game::item_drop& coins = drop_at(gold, {0.05f, 0.0f, 0.0f}, 40);
    coins.set_player(control);
    frame();
    EXPECT_EQ(profile->get_res(game::e_res_slot::e_res_slot_gold), before);
    EXPECT_TRUE(sound_playing("sound/item/gold"));
    profile->m_at_home = false;
    game::item_drop& more = drop_at(gold, {0.05f, 0.0f, 0.0f}, 40);
    more.set_player(control);
    frame();
    EXPECT_EQ(profile->get_res(game::e_res_slot::e_res_slot_gold), before + 40);
}

TEST_F(pickups, a_pickup_leaves_the_factorys_list_once_and_its_destruction_is_not_repeated) {
    game::item_drop& drop = drop_at(wood, {3.0f, 0.0f, 0.0f});
    game::item_manager& items = *root->m_item_manager;
    items.remove_drop(&drop.owner());
    // The second call names an object the list no longer holds and has to change nothing. The
    // frame after it shows that later processing does not touch the list again either.
    items.remove_drop(&drop.owner());
    EXPECT_TRUE(items.m_drops.empty());
    frame();
    EXPECT_TRUE(items.m_drops.empty());
}

// ---- Interactables, beans, triggers, the guide trail ----------------------------------------

class meetings : public hero_world {
protected:
    // The interactable is made but not listed: each test calls add_interact itself, which lets it
    // choose the order and add one twice. It stands off along x alone, so its distance from the
    // hero is the number given.
    game::unit_interact& interact_at(const std::string& name, float distance) {
        engine::object& o = g.w.create_object(name);
        o.get_transform().set_position(hero->position() + glm::vec3(distance, 0.0f, 0.0f));
        return o.add_component<game::unit_interact>();
    }
    game::unit_bean& bean(const std::string& name) {
        engine::object& o = g.w.create_object(name);
        auto& b = o.add_component<game::unit_bean>();
        // Half a second of flight, in place of the default that another test measures, leaves time
        // between touch and arrival; waits of 0.6 s then cover the flight.
        b.m_time = 0.5f;
        frame();  // its start registers it
        return b;
    }
    int guide_markers() const {
        int n = 0;
        // A destroyed marker can stay among the children until the frame ends. Skipping those
        // being destroyed keeps the old trail out of the count when a new one has just been laid.
        for (const auto& c : root->m_unit_root->children())
            if (c->get_component<game::guide>() && !c->is_destroying()) ++n;
        return n;
    }
};

TEST_F(meetings, the_nearest_listed_interactable_under_100_is_selected) {
    auto& far = interact_at("far", 150.0f);
    control->add_interact(far);
    control->add_interact(far);
    EXPECT_EQ(control->m_interacts.size(), 1u);
    EXPECT_EQ(control->get_interact(), nullptr);  // the only one, but 100 m or more away
    auto& mid = interact_at("mid", 20.0f);
    auto& near = interact_at("near", 5.0f);
    control->add_interact(mid);
    control->add_interact(near);
    // Selection goes by distance, not by the order of listing: 5 wins over 20, and the one at 150
    // stays listed without being eligible.
    EXPECT_EQ(control->get_interact(), &near);
    g.w.destroy(near.owner());
    frame();
    EXPECT_EQ(control->get_interact(), &mid);
    // The destroyed one has left the list, while the far one still counts beside mid: being out of
    // range does not remove an entry.
    EXPECT_EQ(control->m_interacts.size(), 2u);
    mid.set_enabled(false);  // a disabled one leaves
    EXPECT_EQ(control->get_interact(), nullptr);
}

TEST_F(meetings, the_second_button_activates_the_selection_at_once_without_a_player_action) {
    auto& chest = interact_at("chest", 2.0f);
    // The hero has no action of this name, so there is no animation whose end could trigger the
    // use, and activation has to happen at the press.
    chest.m_player_action = "no_such_action";
    int uses = 0;
    chest.Activate = [&uses] { ++uses; };
    control->second();  // nothing listed
    control->add_interact(chest);
    // get_interact also stores its result in m_select_interact, which second() acts on; without
    // this call the press would find no selection.
    control->get_interact();
    control->second();
    EXPECT_EQ(uses, 1);
    // Using the interactable clears the selection, so the completion call that follows finds
    // nothing and the use count stays at 1.
    EXPECT_FALSE(control->m_select_interact);
    control->activate_interact_completed();
    EXPECT_EQ(uses, 1);
}

TEST_F(meetings, the_last_of_two_beans_runs_the_collect_event) {
    // The nine-second wait keeps the event running long after it starts, so it is still in
    // m_time_ecents when the test counts it.
    const std::string text = R"(<time_ecents name="collect_beans"><event type="wait" time="9"/></time_ecents>)";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    std::string error;
    game::scene_manager& map = *root->m_scene_tile;
    map.set_map_scripts({game::read_time_ecents(doc.first_child(), "map/beans", text, error)}, {});
    // Counts running events, not the scripts: the templates hold collect_beans from the start, so
    // only m_time_ecents tells whether it was set off.
    const auto collecting = [&] {
        return std::ranges::count_if(map.m_time_ecents, [](const auto& e) { return e->m_name == "collect_beans"; });
    };
    auto& first = bean("bean_1");
    auto& second = bean("bean_2");
    ASSERT_TRUE(map.m_time_ecent_templates.count("collect_beans")) << "the script is still the map's";
    EXPECT_TRUE(control->has_bean());
    EXPECT_EQ(control->count_beans(false), 2);
    first.on_trigger_enter(*control);
    seconds(0.6f);
    EXPECT_TRUE(first.Get());
    EXPECT_EQ(control->count_beans(true), 1);
    // One collected bean of two is not enough; the event starts when no bean is left to collect,
    // and then once.
    EXPECT_EQ(collecting(), 0);
    second.on_trigger_enter(*control);
    seconds(0.6f);
    EXPECT_EQ(collecting(), 1);
    seconds(3.1f);
    EXPECT_FALSE(first.owner().active_self());  // hidden after its flight
}

TEST_F(meetings, a_bean_flies_to_the_hero_in_its_tenth_of_a_second_and_hides_three_seconds_later) {
    engine::object& o = g.w.create_object("bean_f");
    o.get_transform().set_position(hero->position() + glm::vec3(3.0f, 0.0f, 0.0f));
    auto& b = o.add_component<game::unit_bean>();
    engine::object& look = g.w.create_object("look");
    b.show_obj = &look;
    frame();
    b.on_trigger_enter(*control);
    int frames_flown = 0;
    // The limit of 20 frames keeps a bean that never arrives from hanging the test. The expected
    // flight is 0.1 s, six frames at 60 a second, with one frame allowed either way.
    while (!b.Get() && frames_flown < 20) {
        frame();
        ++frames_flown;
    }
    EXPECT_NEAR(frames_flown, 6, 1);
    EXPECT_NEAR(glm::distance(o.get_transform().position(), control->get_transform().position()), 0.0f, 1e-3f);
    // Arrival hides only the look; the bean's own object stays active for the three seconds after
    // it. The waits of 2.9 s and then 0.2 s put the moment of hiding between them.
    EXPECT_FALSE(look.active_self());
    seconds(2.9f);
    EXPECT_TRUE(o.active_self());
    seconds(0.2f);
    EXPECT_FALSE(o.active_self());

    // A frame of no time, or no flight time left, arrives at once with no division.
    for (const auto& [dt, flight] : {std::pair{0.0f, 0.1f}, {1.0f / 60.0f, 0.0f}}) {
        engine::object& z = g.w.create_object("bean_z");
        auto& zb = z.add_component<game::unit_bean>();
        zb.m_time = flight;
        frame();
        zb.on_trigger_enter(*control);
        // The world is stepped directly so that the frame can have a length of zero. The bean must
        // count as collected after this one step in both cases.
        g.w.step(dt);
        EXPECT_TRUE(zb.Get()) << dt << " " << flight;
    }
}

TEST_F(meetings, firing_the_bean_triggers_shows_them_once) {
    auto& a = bean("bean_a");
    auto& b = bean("bean_b");
    // Both beans are hidden first, since they would otherwise be active already and firing the
    // triggers would show nothing.
    a.owner().set_active(false);
    b.owner().set_active(false);
    control->starup_trigger(game::e_trigger_type::Bean);
    EXPECT_TRUE(a.owner().active_self());
    EXPECT_TRUE(b.owner().active_self());
    EXPECT_TRUE(control->m_triggers.empty());
    // Firing empties m_triggers, so a bean hidden again stays hidden at the second firing: nothing
    // is left to show it.
    a.owner().set_active(false);
    control->starup_trigger(game::e_trigger_type::Bean);
    EXPECT_FALSE(a.owner().active_self());
}

TEST_F(meetings, the_guide_trail_lays_a_marker_every_3_m_short_of_the_hero) {
    engine::object& target = g.w.create_object("target");
    // The trail of 7 m has room for markers at 3 m and 6 m. At 6 m the second would fall on the
    // end and is left out, which leaves one; at 3 m the first is left out the same way, and 2 m is
    // too short for any.
    for (auto [distance, markers] : {std::pair{7.0f, 2}, {6.0f, 1}, {3.0f, 0}, {2.0f, 0}}) {
        target.get_transform().set_position(hero->position() + glm::vec3(distance, 0.0f, 0.0f));
        control->guide(&target);
        // The count is taken before the frame, so each call to guide must already have given up
        // the trail of the previous distance.
        EXPECT_EQ(guide_markers(), markers) << distance;
        frame();
    }
    control->guide(&target);
    control->guide(nullptr);
    EXPECT_EQ(guide_markers(), 0);
}

}  // namespace
}  // namespace hero_test
