// The HUD on the started game with the hero made: its bus messages, skill slots, quick bar,
// count-down, lamp switch and layouts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../units/hero_world.h"
#include "engine/store/kv_store.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/render/camera.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/screens/hud/main_gui.h"
#include "game/screens/icons/ui_icon_manager.h"
#include "game/ui/ui_manager.h"
#include "game/units/core/unit_data.h"
#include "game/units/hero/unit_light.h"

namespace {

// The tests drive the in-game HUD of a running game and read the outcome back from its objects by
// path. A test sets up the profile, the hero or the store, then posts a bus message or calls the
// HUD directly, and compares shown flags, texts, bar fills and icon counts. The world, hero and
// profile come from the base fixture and last for one test, so table cases inside a test share
// them and must reset what they touch. Data has to be in place before the message that reads it,
// and tweens or destroyed objects need time to run before a check.
constexpr std::int32_t bandage = 200000, bread = 2100100;

class hud : public hero_test::hero_world {
protected:
    game::main_gui& gui() { return *at("")->get_component<game::main_gui>(); }
    // An empty path gives the HUD itself, any other is taken below it: "quickbar/0/icon" becomes
    // "sys/ui_root/main_gui/quickbar/0/icon". Many tests use the result without a null check, so a
    // renamed object in the layout can crash them instead of failing an expectation.
    engine::object* at(const std::string& path) {
        return g.w.find(path.empty() ? "sys/ui_root/main_gui" : "sys/ui_root/main_gui/" + path);
    }
    // Reads the object's own flag, not its ancestors', so a slot under a hidden parent can still
    // count as shown. A missing path fails the expectation and then reads as hidden, so a mistyped
    // path cannot slip through an EXPECT_FALSE.
    bool shown(const std::string& path) {
        const engine::object* o = at(path);
        EXPECT_TRUE(o) << path;
        return o && o->active_self();
    }
    // A missing object or one without a text component fails here and gives an empty string, which
    // lets the caller's comparison run without touching a null pointer.
    std::string text_of(const std::string& path) {
        const engine::object* o = at(path);
        const auto* t = o ? o->get_component<engine::text>() : nullptr;
        EXPECT_TRUE(t) << path;
        return t ? t->get_text() : std::string();
    }
    // Queues the message and runs one frame, so the checks after it see its effect. Without a fill
    // function the message carries no values, which some cases use on purpose.
    void post(const std::string& type, std::function<void(game::s_message&)> fill = {}) {
        auto msg = std::make_shared<game::s_message>(type);
        if (fill) fill(*msg);
        bus().add_message(msg);
        frame();
    }
    // Every object's shown flag and every text under the HUD, to tell that a message did nothing.
    std::vector<std::string> state() {
        std::vector<std::string> out;
        // The walker is a std::function because a lambda cannot name itself to recurse. It goes
        // depth first, hidden branches included, giving entries such as "main_gui/countdown/time
        // on '00:03'". Two equal snapshots mean the same tree, flags and texts; colours, fills and
        // positions are not compared.
        std::function<void(const engine::object&, const std::string&)> walk = [&](const engine::object& o,
                                                                                  const std::string& path) {
            const auto* t = o.get_component<engine::text>();
            out.push_back(path + (o.active_self() ? " on" : " off") + (t ? " '" + t->get_text() + "'" : ""));
            for (const auto& c : o.children()) walk(*c, path + "/" + c->name());
        };
        walk(*at(""), "main_gui");
        return out;
    }
    // Bag items the profile holds, added as a pickup would add them.
    void bag(std::int32_t id, std::int32_t num) {
        auto it = root->m_item_manager->create_item(id, num, true);
        // An ASSERT in a helper leaves only the helper: the test fails but carries on without the
        // item.
        ASSERT_TRUE(it) << id;
        profile->add_item(it, false, false);
    }
    // Gives -1 when the slot has no icon holder, so a missing slot is not mistaken for an empty
    // one, which gives 0.
    int quick_icons(int slot) {
        const engine::object* root_of = at("quickbar/" + std::to_string(slot) + "/icon");
        return root_of ? static_cast<int>(root_of->children().size()) : -1;
    }
    // The slot must hold an icon, since front() of an empty list is undefined. Tests fetch the
    // button anew for each click because a use can redraw the bar and replace the icon.
    engine::button& quick_icon_button(int slot) {
        engine::object* icon = at("quickbar/" + std::to_string(slot) + "/icon")->children().front().get();
        return *icon->get_component<engine::button>();
    }
    std::string tip(const char* id) { return game::game_data::instance().get_t_language(id); }
};

// Runs a table of messages on one HUD. Each row may put the HUD in a state the message must
// change, so that the check cannot pass merely because the wanted state was already there.
TEST_F(hud, each_bus_message_has_its_one_effect_and_game_defeated_none) {
    struct message_case {
        const char* type;
        std::function<void(game::s_message&)> fill;
        std::function<void()> prepare;
        std::function<void()> check;  // null: nothing on the HUD changes
    };
    const std::vector<message_case> cases = {
        {"ui_show_main_gui", {}, [&] { root->m_ui_manager->hide_ui(); },
         [&] { EXPECT_TRUE(root->m_ui_manager->is_open("main_gui")); }},
        {"restart_ui_skill", {}, [&] { at("fight/skills/0")->set_active(false); },
         [&] { EXPECT_TRUE(shown("fight/skills/0")); }},
        {"count_down", [](game::s_message& m) { m.m_values = {"Run!", "3"}; }, {},
         [&] {
             // The first value is the caption and the second the seconds, so "3" is drawn as
             // 00:03.
             EXPECT_TRUE(shown("countdown"));
             EXPECT_EQ(text_of("countdown/text"), "Run!");
             EXPECT_EQ(text_of("countdown/time"), "00:03");
         }},
        {"task_judge", {}, {}, [&] { EXPECT_TRUE(shown("0/task/finished")); }},
        {"enter_dungeon", {}, {},
         [&] {
             // Entering a dungeon shows the fight controls and the hero's bars and hides the
             // camp's player panel; the go_home row checks the reverse after posting this message
             // first.
             EXPECT_TRUE(shown("fight"));
             EXPECT_TRUE(shown("0/build"));
             EXPECT_FALSE(shown("left_tap/player"));
             EXPECT_TRUE(shown("ui_player_hp"));
         }},
        {"go_home", {}, [&] { post("enter_dungeon"); },
         [&] {
             EXPECT_FALSE(shown("fight"));
             EXPECT_FALSE(shown("0/build"));
             EXPECT_TRUE(shown("left_tap/player"));
             EXPECT_TRUE(shown("0/mission"));
         }},
        {"complete_mission", {}, [&] { at("0/mission/reward_tip")->set_active(true); },
         [&] { EXPECT_EQ(shown("0/mission/reward_tip"), profile->has_complete_mission()); }},
        {"get_first_charge", {}, [&] { at("0/first_charge")->set_active(true); },
         [&] { EXPECT_FALSE(shown("0/first_charge")); }},
        {"refresh_quick_bar", {}, [&] {
             // The item must be in the bag and named by slot 0 before the message, which draws the
             // bar from the profile.
             bag(bandage, 2);
             profile->m_quick_bar[0] = bandage;
         },
         [&] { EXPECT_EQ(quick_icons(0), 1); }},
        {"level_up", {}, [&] { hero->m_data->m_level = 4; }, [&] {
             EXPECT_EQ(text_of("left_tap/player/level/Text"), game::game_data::instance().get_t_language("t_localization_357", 4));
         }},
        {"switch_lamp", [](game::s_message& m) { m.m_bools = {false}; }, {},
         [&] { EXPECT_FALSE(at("lamp_button/on")->get_component<engine::button>()->interactable()) << "waits for the tween"; }},
        {"first_unlock", {}, {}, {}},
        {"get_bean", {}, [&] { at("beans/num")->get_component<engine::text>()->set_text("9"); },
         [&] { EXPECT_EQ(text_of("beans/num"), "0"); }},
        {"end_loading", {}, [&] { at("left_tap/player/exp/text")->get_component<engine::text>()->set_text(""); },
         [&] { EXPECT_FALSE(text_of("left_tap/player/exp/text").empty()); }},
        {"starup_trigger", [](game::s_message& m) { m.m_ints = {0}; }, [&] { at("beans")->set_active(true); },
         [&] { EXPECT_FALSE(shown("beans")) << "no bean on the map"; }},
        {"add_exp", {}, [&] { at("left_tap/player/exp/text")->get_component<engine::text>()->set_text(""); },
         [&] { EXPECT_FALSE(text_of("left_tap/player/exp/text").empty()); }},
        {"hide_select_card_btn", {}, [&] { at("select_card")->set_active(true); }, [&] { EXPECT_FALSE(shown("select_card")); }},
        {"update_buffer", {}, [&] { g.w.create_object("card").set_parent(at("ui_player_hp/buffer_root")); },
         [&] {
             frame();  // destroyed at the frame's end
             EXPECT_TRUE(at("ui_player_hp/buffer_root")->children().empty());
         }},
        {"update_playername", {}, [&] { profile->m_playername = "Ada"; }, [&] { EXPECT_EQ(text_of("left_tap/player/name"), "Ada"); }},
        {"update_coins", {}, {}, {}},  // outside a survival run
        {"clear_map", {}, [&] { post("clear_map"); },
         [&] {
             // The message arrives twice, once from the row's preparation and once from the loop.
             // Each adds its line to the text instead of replacing it, so the tip stands there two
             // times.
             const std::string once = tip("t_localization_375");
             EXPECT_EQ(text_of("collect/des/Text"), once + once);
             EXPECT_EQ(at("collect/des/Text")->get_component<engine::text>()->color(), glm::vec4(0, 1, 0, 1));
         }},
        {"set_defense_tip", [](game::s_message& m) { m.m_bools = {true}; }, {},
         [&] {
             EXPECT_FALSE(shown("fight/block"));
             EXPECT_TRUE(gui().m_defense_tip);
             EXPECT_TRUE(shown("weapen_durability")) << "the gauge hears the break, though it never started";
         }},
        {"game_defeated", {}, {}, {}},
        // A message lacking its value is logged and does nothing.
        {"count_down", [](game::s_message& m) { m.m_values = {"Run!"}; }, {}, {}},
        {"switch_lamp", {}, {}, {}},
    };
    for (const message_case& c : cases) {
        SCOPED_TRACE(c.type);
        // All rows share one HUD, so each starts from the camp layout; otherwise the fight
        // controls shown by an enter_dungeon row would still be there for the next.
        post("go_home");
        if (c.prepare) c.prepare();
        // Taken after the preparation, so that a row without a check compares only what the
        // message itself did.
        const std::vector<std::string> before = state();
        post(c.type, c.fill);
        if (c.check)
            c.check();
        else
            EXPECT_EQ(state(), before);
        // Ends the broken-weapon mode that the set_defense_tip row turns on, since it would go on
        // hiding skill slots in later rows.
        post("set_defense_tip", [](game::s_message& m) { m.m_bools = {false}; });
        seconds(0.5f);  // any lamp switch ends
    }
    // Both refused messages must leave a trace in the log: the count-down that came with a caption
    // but no seconds, and the lamp switch that came with no flag.
    EXPECT_GE(lines("main_gui: count_down without its value; ignored"), 1);
    EXPECT_GE(lines("main_gui: switch_lamp without its value; ignored"), 1);
}

// The HUD binds the hero's three bars when it sets up: each bar's fill follows its own value.
TEST_F(hud, the_heros_bars_follow_its_hit_points_mana_and_durability) {
    post("enter_dungeon");
    game::unit_data& d = *hero->m_data;
    const float max_hp = d.get_att(game::e_unit_attribute::e_max_hp);
    const float max_mp = d.get_att(game::e_unit_attribute::e_max_mp);
    // A hero without mana would make the expected share meaningless, so the test stops here.
    ASSERT_GT(max_mp, 0.0f);
    // The three shares differ (0.5, 0.25 and 0.75) so that a bar bound to another bar's value
    // fails its check.
    d.set_hp(0.5f * max_hp);
    d.set_mp(0.25f * max_mp);
    d.set_durability(0.75f * d.get_max_durability());
    frame();
    const auto fill = [&](const char* path) { return at(path)->get_component<engine::image>()->fill_amount(); };
    EXPECT_NEAR(fill("ui_player_hp/hp/prg"), 0.5f, 1e-4f);
    EXPECT_NEAR(fill("ui_player_hp/mp/prg"), 0.25f, 1e-4f);
    EXPECT_NEAR(fill("ui_player_hp/block/prg"), 0.75f, 1e-4f);
    // The trail waits at the old value for the hit, then falls.
    EXPECT_GT(fill("ui_player_hp/hp/red"), 0.99f);
    // Long enough for both the trail's wait and its fall to the new value of one half.
    seconds(2.5f);
    EXPECT_NEAR(fill("ui_player_hp/hp/red"), 0.5f, 1e-3f);
}

// The boss panel stands on the HUD and hears the boss made near the hero.
TEST_F(hud, a_boss_near_the_hero_shows_on_the_huds_boss_panel) {
    post("enter_dungeon");
    EXPECT_FALSE(shown("boss_hp/hp"));
    game::unit_ex* lich = root->create_unit(100104301);
    ASSERT_TRUE(lich && lich->m_data && lich->m_data->m_t_unit);
    // The boss is placed five units from the hero before time runs on, and the panel is then given
    // 0.3 seconds to show it.
    lich->owner().get_transform().set_position(hero->position() + glm::vec3(5, 0, 0));
    seconds(0.3f);
    EXPECT_TRUE(shown("boss_hp/hp"));
    EXPECT_EQ(text_of("boss_hp/hp/name"), game::game_data::instance().get_t_language(lich->m_data->m_t_unit->m_name));
}

// Samples the clock once before each second passes, so entry i of the list is what the HUD shows i
// seconds after the message.
TEST_F(hud, the_count_down_shows_each_second_then_hides_and_stands_still_while_paused) {
    post("count_down", [](game::s_message& m) { m.m_values = {"Hold on", "3"}; });
    std::vector<std::string> shown_times;
    for (int i = 0; i < 6; ++i) {
        shown_times.push_back(shown("countdown") ? text_of("countdown/time") : "hidden");
        seconds(1.0f);
    }
    // The starting number stands for one second longer than the others: 00:03 at zero and one
    // second, 00:02 at two, 00:01 at three, 00:00 at four, and the panel is gone at five.
    EXPECT_EQ(shown_times, (std::vector<std::string>{"00:03", "00:03", "00:02", "00:01", "00:00", "hidden"}));

    post("count_down", [](game::s_message& m) { m.m_values = {"Hold on", "3"}; });
    // The pause flag is set after the message, so the count is already running when it is frozen.
    // Three seconds would otherwise have moved it; both the text and the counter must stay at 3.
    root->m_time_event_pause = true;
    seconds(3.0f);
    EXPECT_EQ(text_of("countdown/time"), "00:03");
    EXPECT_EQ(gui().m_count_down_time, 3);
}

// Checks that the order of the hero's skill list, not the rows' slot values, decides which HUD
// slot a skill gets, and that the broken-weapon mode hides slots by the skill they hold.
TEST_F(hud, slots_fill_in_list_order_and_a_broken_weapon_keeps_only_the_drone_skill) {
    // Five skills in use whose rows have the slot values 1, 0, 2, 3, 1, in that list order.
    const std::pair<std::int32_t, int> rows[] = {
        {10000200, 1}, {10000100, 0}, {10000500, 2}, {10000600, 3}, {10000400, 1}};
    hero->m_data->m_skills.clear();
    for (const auto& [id, slot] : rows) {
        auto s = game::skill_manager::create_skill(id, 1);
        ASSERT_TRUE(s && s->m_t_skill()) << id;
        // Pins the slot value the table relies on, so a change to the game data fails here by id
        // and not later as a puzzling order.
        ASSERT_EQ(s->m_t_skill()->m_slot, slot) << id;
        s->m_use = true;  // the skills screen's choice, which this table stands for
        hero->m_data->m_skills.push_back(s);
    }
    post("restart_ui_skill");
    // Gives the id of the skill drawn in a slot, or 0 when there is no icon. The icon holds its
    // skill weakly, so a skill already dropped from the hero also reads as 0.
    const auto skill_in = [&](int slot) {
        engine::object* holder = at("fight/skills/" + std::to_string(slot) + "/icon");
        if (!holder || holder->children().empty()) return 0;
        const auto* icon = holder->children().front()->get_component<game::ui_skill_icon>();
        const auto s = icon ? icon->m_skill.lock() : nullptr;
        return s ? s->m_id : 0;
    };
    // 10000100, whose slot value is 0, gets no place. The other four follow in list order: values
    // 1, 2, 3 and 1 land in HUD slots 0, 1, 2 and 3.
    EXPECT_EQ(skill_in(0), 10000200);
    EXPECT_EQ(skill_in(1), 10000500);
    EXPECT_EQ(skill_in(2), 10000600);
    EXPECT_EQ(skill_in(3), 10000400);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(shown("fight/skills/" + std::to_string(i))) << i;

    // Only HUD slot 2 stays, the one holding 10000600, whose slot value is 3.
    post("set_defense_tip", [](game::s_message& m) { m.m_bools = {true}; });
    EXPECT_EQ((std::vector<bool>{shown("fight/skills/0"), shown("fight/skills/1"), shown("fight/skills/2"),
                                 shown("fight/skills/3")}),
              (std::vector<bool>{false, false, true, false}));
    // A rebuild keeps the mode.
    post("restart_ui_skill");
    EXPECT_FALSE(shown("fight/skills/0"));
    EXPECT_TRUE(shown("fight/skills/2"));

    // A click on a slot's icon releases its skill through the hero's controller.
    post("set_defense_tip", [](game::s_message& m) { m.m_bools = {false}; });
    engine::object* icon = at("fight/skills/0/icon")->children().front().get();
    // Read before the click, because a released skill is recognised by the mana it costs as well
    // as by the controller's current skill.
    const float mp = hero->m_data->get_mp();
    ASSERT_TRUE(icon->get_component<engine::button>()->click());
    // HUD slot 0 holds the first skill of the hero's list, 10000200, so the controller must have
    // that same object.
    EXPECT_EQ(control->m_skill, hero->m_data->m_skills[0]);
    EXPECT_LT(hero->m_data->get_mp(), mp);
}

// The stored string is a run of slot|item pairs. Slots 0 to 2 are always present in the result,
// with -1 for empty, whatever the string says.
TEST_F(hud, the_stored_quick_bar_reads_pair_by_pair_skipping_what_is_no_number) {
    struct bar_case {
        const char* stored;
        std::map<std::int32_t, std::int32_t> read;
    };
    // In "x|200000|1|2100100|" the pair with x is dropped whole, so slot 0 stays -1, and reading
    // resumes at the next pair with bread in slot 1. In "0|bread|2|2100100" the item is no number,
    // so slot 0 stays empty too, and the last pair counts even without a closing bar.
    const bar_case cases[] = {
        {"0|2100100|1|-1|", {{0, bread}, {1, -1}, {2, -1}}},
        {"0|2100100|5|200000|", {{0, bread}, {1, -1}, {2, -1}, {5, bandage}}},  // slot 5 kept, not shown
        {"x|200000|1|2100100|", {{0, -1}, {1, bread}, {2, -1}}},
        {"0|bread|2|2100100", {{0, -1}, {1, -1}, {2, bread}}},
        {"|", {{0, -1}, {1, -1}, {2, -1}}},
    };
    bag(bread, 3);
    bag(bandage, 1);
    for (const bar_case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Clears what the previous case read, so the result comes from this string alone.
        profile->m_quick_bar.clear();
        g.store.set_string("quick_bar", c.stored);
        gui().init_quick_bar();
        EXPECT_EQ(profile->m_quick_bar, c.read);
        EXPECT_EQ(quick_icons(0), c.read.at(0) > 0 ? 1 : 0);
    }
    // One line for "x" and one for "bread" over all five cases; the lone bar is not reported.
    EXPECT_EQ(lines("is no number; skipped"), 2);
}

TEST_F(hud, a_quick_bar_item_is_refused_at_camp_and_used_to_its_last_elsewhere) {
    bag(bandage, 2);
    // Counted and not assumed to be 2, so the test holds even if the hero already carries
    // bandages.
    const std::int32_t held = profile->get_item_num(bandage);
    profile->m_quick_bar[0] = bandage;
    post("refresh_quick_bar");
    ASSERT_EQ(quick_icons(0), 1);
    EXPECT_FALSE(shown("quickbar/0/none"));

    profile->m_at_home = true;
    clear_tips();
    // The click itself goes through, since the button is live; the refusal shows as a tip and an
    // unchanged count.
    EXPECT_TRUE(quick_icon_button(0).click());
    EXPECT_EQ(profile->get_item_num(bandage), held) << "nothing consumed at camp";
    EXPECT_EQ(tips_showing(tip("100149")), 1);

    profile->m_at_home = false;
    // At half hit points the 30 % heal ends near 80 %, below the maximum, so the cap cannot hide
    // part of it.
    hero->m_data->set_hp(hero->m_data->get_att(game::e_unit_attribute::e_max_hp) * 0.5f);
    const float hurt = hero->m_data->get_hp();
    quick_icon_button(0).click();
    // Gives the bandage's skill time to take effect before the hit points are read.
    seconds(0.2f);
    EXPECT_EQ(profile->get_item_num(bandage), held - 1);
    EXPECT_NEAR(hero->m_data->get_hp(), hurt + 0.3f * hero->m_data->get_att(game::e_unit_attribute::e_max_hp), 1.0f)
        << "the bandage's skill heals 30 %";
    // One bandage is already gone, so the loop starts at 1 and uses up the rest: with two held it
    // runs once.
    for (int i = 1; i < held; ++i) {
        quick_icon_button(0).click();
        frame();
    }
    EXPECT_EQ(profile->get_item_num(bandage), 0);
    EXPECT_EQ(quick_icons(0), 0);
    EXPECT_TRUE(shown("quickbar/0/none"));
    // Using the last one writes -1 to the profile as well as clearing the icon, so the empty slot
    // is what gets saved.
    EXPECT_EQ(profile->m_quick_bar.at(0), -1);
    profile->save_local();
    // Each slot is written as its number and item, empty ones included, in the same form the
    // stored bar is read from.
    EXPECT_EQ(g.store.get_string("quick_bar"), "0|-1|1|-1|2|-1|");

    clear_tips();
    ASSERT_TRUE(at("quickbar/0/none")->get_component<engine::button>()->click());
    EXPECT_EQ(tips_showing(tip("100151")), 1);
}

TEST_F(hud, an_item_naming_no_level_0_skill_is_refused_and_nothing_is_spent) {
    constexpr std::int32_t potion = 200100;  // its value, 0.5, names no skill
    bag(potion, 1);
    profile->m_quick_bar[0] = potion;
    post("refresh_quick_bar");
    ASSERT_EQ(quick_icons(0), 1);
    // The click finds no skill to release, so it logs one line and the count stays at 1.
    quick_icon_button(0).click();
    EXPECT_EQ(profile->get_item_num(potion), 1);
    EXPECT_EQ(lines("names no level-0 skill"), 1);
}

// Redraws a bar with one filled slot a hundred times. If each redraw left its old icon behind, the
// pool would hold about a hundred by the end.
TEST_F(hud, redrawing_the_quick_bar_reuses_the_pool_instead_of_growing_it) {
    bag(bandage, 2);
    profile->m_quick_bar[0] = bandage;
    game::ui_icon_manager& icons = *game::ui_icon_manager::instance();
    const engine::object& recover = *icons.m_recover_root.get();
    for (int i = 0; i < 100; ++i) {
        gui().refresh_quick_bar();
        // A frame between redraws lets objects marked for destruction really go, so the final
        // count does not include them.
        frame();
    }
    EXPECT_EQ(quick_icons(0), 1);
    EXPECT_LE(recover.children().size(), 1u) << "icons of display items no longer alive are destroyed";
    EXPECT_LE(icons.m_item_recover.size(), 1u);
}

TEST_F(hud, the_lamp_switch_waits_for_its_tween_and_refuses_to_light_an_empty_lamp) {
    game::unit_light& lamp = *hero->m_light.get();
    // Some brightness is needed first, because a lamp with none refuses to be lit.
    lamp.set_brightness(3);
    engine::button& on = *at("lamp_button/on")->get_component<engine::button>();
    engine::button& off = *at("lamp_button/off")->get_component<engine::button>();
    // Sets the layout of a burning lamp by hand: "on" is the button seen while it burns, and
    // pressing "off" later lights it again.
    at("lamp_button/on")->set_active(true);
    at("lamp_button/off")->set_active(false);

    gui().switch_lamp(false);
    EXPECT_FALSE(on.interactable());
    EXPECT_FALSE(off.interactable());
    EXPECT_FALSE(on.click()) << "a second switch cannot begin mid-tween";
    // Outlasts the tween; the lamp, the sneaking and the swapped buttons are checked only after it
    // has ended.
    seconds(0.5f);
    EXPECT_TRUE(lamp.m_pause);
    EXPECT_TRUE(hero->m_sneak) << "with the lamp off the hero sneaks";
    EXPECT_TRUE(shown("lamp_button/off"));
    EXPECT_FALSE(shown("lamp_button/on"));
    EXPECT_TRUE(off.interactable());

    ASSERT_TRUE(off.click());
    seconds(0.5f);
    EXPECT_FALSE(lamp.m_pause);
    EXPECT_FALSE(hero->m_sneak);

    // With no brightness left, lighting it only tips.
    lamp.switch_lamp(false);
    lamp.m_temp_brightness = 0;
    clear_tips();
    // The refusal starts no tween, so the button stays usable and the lamp stays paused.
    gui().switch_lamp(true);
    EXPECT_EQ(tips_showing(tip("100183")), 1);
    EXPECT_TRUE(on.interactable());
    EXPECT_TRUE(lamp.m_pause);
}

TEST_F(hud, quick_bar_drags_empty_the_slot_only_past_the_distance_on_either_axis) {
    struct drag_case {
        glm::vec2 move;
        bool emptied;
    };
    // Read from the HUD, so the cases sit one unit either side of the limit whatever the layout
    // sets.
    const float d = gui().m_drag_distance;
    // Each axis is measured on its own, in both directions. The diagonal (d - 1, d - 1) is longer
    // than either of its parts but keeps the item; were d 100, it would be about 140 long.
    const drag_case cases[] = {
        {{d - 1, 0}, false}, {{d + 1, 0}, true}, {{0, -(d + 1)}, true}, {{d - 1, d - 1}, false}, {{-(d + 5), 2}, true}};
    bag(bandage, 2);
    // The moves are in root-local units; the pointer moves in the UI camera's pixels.
    const game::ui_manager& screens = *root->m_ui_manager.get();
    // Pixels per root unit on each axis: a camera 1920 pixels wide over a root 960 units wide
    // would give 2, so a move of 10 units is sent as 20 pixels.
    const glm::vec2 pixels_per_unit =
        screens.m_ui_cam->pixel_size() / screens.m_root->get_component<engine::rect>()->rect_in_parent().size;
    for (const drag_case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.move));
        // An earlier case may have emptied the slot, so it is filled and redrawn, and the new icon
        // is fetched again.
        profile->m_quick_bar[0] = bandage;
        gui().refresh_quick_bar();
        ASSERT_EQ(quick_icons(0), 1);
        engine::object* icon = at("quickbar/0/icon")->children().front().get();
        auto* trigger = icon->get_component<engine::event_trigger>();
        ASSERT_TRUE(trigger);
        const glm::vec2 middle = screens.m_ui_cam->pixel_size() * 0.5f;
        const engine::pointer_event_data start{middle, {0, 0}, middle};
        trigger->send(engine::event_trigger_type::begin_drag, start);
        trigger->send(engine::event_trigger_type::drag, start);
        const glm::vec2 pointer_move = c.move * pixels_per_unit;
        // Carries the new position, the move since the last event and the point where the drag
        // began; position and move must agree.
        const engine::pointer_event_data moved{middle + pointer_move, pointer_move, middle};
        trigger->send(engine::event_trigger_type::drag, moved);
        trigger->send(engine::event_trigger_type::end_drag, moved);
        frame();
        EXPECT_EQ(profile->m_quick_bar.at(0), c.emptied ? -1 : bandage);
    }
}

TEST_F(hud, the_taptap_build_never_shows_the_first_charge_button) {
    // Set before go_home, since that message lays out the camp HUD the check then reads.
    root->m_platform = game::e_platform::TapTap;
    profile->m_main_chapter_id = 99;
    post("go_home");
    EXPECT_FALSE(shown("0/first_charge"));
}

}  // namespace
