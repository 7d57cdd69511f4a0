// The map's interactables on the sample content: an interactable's conditions and use, and the
// small components of chests, doors, triggers, areas, anvils, tip effects, springs and stories.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "../units/hero_world.h"
#include "engine/assets/prefab.h"
#include "engine/physics/collider.h"
#include "engine/store/kv_store.h"
#include "engine/ui/floating_text_display.h"
#include "game/data/game_data.h"
#include "game/units/core/gune.h"
#include "game/units/core/unit_timer.h"
#include "game/units/hero/unit_bean.h"
#include "game/units/hero/unit_create.h"
#include "game/units/hero/unit_interact.h"
#include "game/world/healing_range.h"
#include "game/world/unit_anvil.h"
#include "game/world/unit_area.h"
#include "game/world/unit_story.h"
#include "game/world/unit_tile.h"
#include "game/world/unit_tipeffect.h"
#include "game/world/unit_trap.h"
#include "game/world/unit_trigger.h"

namespace {

using hero_test::hero_world;

constexpr std::int32_t ticket = 3001400, chest_id = 700300001, anvil_id = 700100116;

// Fixture for the map's interactables. The helpers put bare objects in the hero's world, and the
// tests then call `activate`, `on_trigger_enter` and the like directly, so no case has to walk the
// hero into contact.
class interactables : public hero_world {
public:
    using hero_world::kill;  // for the table of guard cases

protected:
    // The offset is added to the hero's position along the world axes, whichever way the hero
    // faces. Two spots given the same offset stand in the same place.
    engine::object& spot(const std::string& name, glm::vec3 offset = {3, 0, 0}) {
        engine::object& o = g.w.create_object(name);
        o.get_transform().set_position(hero->position() + offset);
        return o;
    }
    game::unit_interact& interact(const std::string& name = "door") {
        return spot(name).add_component<game::unit_interact>();
    }
    // With `m_auto_create` off and no create action named, the unit comes when a test calls
    // `create()` or a trigger makes it, so a case can tell a spawner never used from one whose
    // unit lives or died.
    game::unit_create& spawner(std::int32_t id, const std::string& name, glm::vec3 offset = {6, 0, 0}) {
        auto& s = spot(name, offset).add_component<game::unit_create>();
        s.m_id = id;
        s.m_auto_create = false;
        s.m_create_aciton = "";
        return s;
    }
    std::string text(const char* id) { return game::game_data::instance().get_t_language(id); }
    // Sets an exact count whatever was held before: all the tickets are consumed first, then `n`
    // are added as one item. With `n` at 0 it stops after the emptying and no item is made.
    void set_tickets(int n) {
        profile->consume_item(ticket, profile->get_item_num(ticket));
        if (n) profile->add_item(root->m_item_manager->create_item(ticket, n, false), false, false);
    }
    engine::kv_store& store() { return g.store; }
};

TEST_F(interactables, guards_lock_while_alive_or_reviving_and_nothing_else_does) {
    // One row for each state a guard can be in. `opens` decides both expectations: the answer of
    // `can_activate` and whether the refusal tip shows.
    struct guard_case {
        const char* name;
        std::function<void(interactables&, game::unit_create&)> guard;  // what becomes of the guard
        bool opens;
    };
    const guard_case cases[] = {
        {"never made", [](interactables&, game::unit_create&) {}, true},
        {"alive", [](interactables&, game::unit_create& s) { s.create(); }, false},
        {"dead",
         [](interactables& t, game::unit_create& s) {
             s.create();
             t.kill(*s.m_unit.get());
         },
         true},
        {"dead with a revive to come",
         [](interactables&, game::unit_create& s) {
             s.create();
             game::unit_ex& u = *s.m_unit.get();
             // A locked rebirth entry is added to the unit's own data before its hit points go to
             // zero. Without it this row would be the same as "dead", which opens the chest.
             auto rebirth = std::make_shared<game::gune>();
             rebirth->m_t_gune = game::game_data::instance().get_t_gune(6);
             rebirth->m_unit_data = u.m_data.get();
             rebirth->m_lock = true;
             u.m_data->m_gunes.push_back(rebirth);
             u.m_data->m_hp = 0.0f;  // fallen, its rebirth still to come
         },
         false},
    };
    // The objects of earlier rows stay in the world, so the number keeps each row's names apart.
    // Each chest looks at its own guard list, so a living guard of one row does not lock the next.
    int n = 0;
    for (const guard_case& c : cases) {
        SCOPED_TRACE(c.name);
        game::unit_interact& chest = interact("chest_" + std::to_string(n));
        // This spawner never makes its unit. It stands in each chest's list before the real guard,
        // so each row also shows that an unused spawner neither locks the chest nor hides the
        // guard listed after it.
        game::unit_create& idle = spawner(hero_test::skeleton, "idle_" + std::to_string(n));
        game::unit_create& guard = spawner(hero_test::skeleton, "guard_" + std::to_string(n));
        ++n;
        chest.m_guards->emplace_back(&idle);
        chest.m_guards->emplace_back(&guard);
        c.guard(*this, guard);
        // Cleared after the guard's step and right before the question, so the count below holds
        // only the tips of this one `can_activate(true)` call.
        clear_tips();
        EXPECT_EQ(chest.can_activate(true), c.opens);
        EXPECT_EQ(tips_showing(text("100010")), c.opens ? 0 : 1);
    }
}

TEST_F(interactables, missing_items_or_beans_refuse_with_their_tip_and_take_nothing) {
    game::unit_interact& chest = interact();
    // The pair is item id and count needed. One ticket held against two needed must refuse as a
    // whole: the one ticket stays, `Activate` is not called and the chest is not marked used.
    chest.m_items = {ticket, 2};
    set_tickets(1);
    int used = 0;
    chest.Activate = [&] { ++used; };
    chest.activate(false);
    const std::string name = game::game_data::instance().get_t_item(ticket)->m_name;
    EXPECT_EQ(tips_showing(game::game_data::instance().get_t_language("100017", name)), 1);
    EXPECT_EQ(profile->get_item_num(ticket), 1);
    EXPECT_EQ(used, 0);
    EXPECT_FALSE(chest.m_activate);

    // Two tickets now meet the item condition, so only the beans can refuse. The bean object made
    // below is still in the world, and that is what keeps the chest shut.
    set_tickets(2);
    chest.m_need_beans = true;
    engine::object& b = spot("bean");
    b.add_component<game::unit_bean>();
    frame();
    clear_tips();
    chest.activate(false);
    EXPECT_EQ(tips_showing(text("100207")), 1);
    EXPECT_EQ(used, 0);

    chest.m_need_beans = false;
    int failed = 0;
    // With `FailActivate` set, a refusal calls it in place of showing the tip. Three tickets are
    // asked for with two held, so the call fails on the items again.
    chest.FailActivate = [&] { ++failed; };
    chest.m_items = {ticket, 3};
    clear_tips();
    chest.activate(false);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(tips_shown().empty()) << "a failure action, no tip";
    // Exactly as many as are held is enough: the two tickets are taken, leaving 0. `used` reaches
    // 1 only here, so none of the three refusals ran the action.
    chest.m_items = {ticket, 2};
    chest.activate(false);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(profile->get_item_num(ticket), 0);
    EXPECT_TRUE(chest.m_activate) << "used up";
}

TEST_F(interactables, interact_settings_read_their_attributes_and_refuse_a_bad_flag) {
    pugi::xml_document doc;
    // The flags mix cases on purpose of the check: "FALSE" must read as false. The event ids are
    // kept as written, so "a||b" is stored whole and not split by `Init`.
    doc.load_string(R"(<interact player_action="kick" activate_action="open" single="FALSE" reset="true"
                        start_event_id="a||b" activate_event_id="c" pick="door" chai="false"/>)");
    game::unit_interact& i = interact();
    std::string error;
    ASSERT_TRUE(i.Init(doc.first_child(), error)) << error;
    EXPECT_EQ(i.m_player_action, "kick");
    EXPECT_EQ(i.m_activate_action, "open");
    EXPECT_FALSE(i.m_single);
    EXPECT_TRUE(i.m_reset);
    EXPECT_EQ(i.m_start_event_id, "a||b");
    EXPECT_EQ(i.m_activate_event_id, "c");
    EXPECT_EQ(i.m_pick, "door");
    EXPECT_FALSE(i.m_chai);
    game::unit_interact& plain = interact("plain");
    // Loading again discards the document's earlier nodes, so the first interactable must already
    // have copied what it needs. An element without attributes leaves the defaults: single use,
    // and the pick word "pick".
    doc.load_string(R"(<interact/>)");
    ASSERT_TRUE(plain.Init(doc.first_child(), error));
    EXPECT_TRUE(plain.m_single);
    EXPECT_EQ(plain.m_pick, "pick");
    // "once" is no flag value. `Init` returns false instead of falling back to a default, and its
    // error names the attribute so that the faulty setting can be found.
    doc.load_string(R"(<interact single="once"/>)");
    EXPECT_FALSE(plain.Init(doc.first_child(), error));
    EXPECT_NE(error.find("single"), std::string::npos);
}

TEST_F(interactables, a_use_records_its_unit_with_the_words_of_its_events) {
    game::unit_ex* unit = root->create_unit(chest_id);
    ASSERT_TRUE(unit);
    game::unit_interact& chest = *unit->owner().get_component_in_children<game::unit_interact>(true);
    EXPECT_EQ(chest.m_unit.get(), unit);
    chest.m_reset = true;
    chest.activate(false);
    EXPECT_EQ(lines("kill_interact " + unit->owner().name() + " (status)"), 1);
}

TEST_F(interactables, a_spawner_shares_its_guard_list_with_the_interactable_of_its_unit) {
    game::unit_create& leader = spawner(chest_id, "chest_spawner");
    game::unit_create& guard = spawner(hero_test::skeleton, "guard");
    // The list is filled before `create()`, since the hand-over happens when the chest is made.
    // The `lone` spawner below shows the other branch: with an empty list its chest keeps a list
    // of its own.
    leader.m_guards->emplace_back(&guard);
    leader.create();
    game::unit_interact* chest = leader.m_unit->owner().get_component_in_children<game::unit_interact>(true);
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->m_guards, leader.m_guards) << "one list, not a copy";
    // Joins the list after the chest was made. The first guard was never created and so locks
    // nothing; the refusal below can come only from this one, seen through the shared list.
    game::unit_create& late = spawner(hero_test::skeleton, "late");
    leader.m_guards->emplace_back(&late);
    late.create();
    EXPECT_FALSE(chest->can_activate(false)) << "a guard added later counts";

    game::unit_create& lone = spawner(chest_id, "lone_chest");
    lone.create();
    EXPECT_NE(lone.m_unit->owner().get_component_in_children<game::unit_interact>(true)->m_guards,
              lone.m_guards)
        << "no guards: nothing handed over";
}

TEST_F(interactables, a_trigger_makes_the_units_of_its_spawners_once) {
    engine::object& zone = spot("room");
    auto& trigger = zone.add_component<game::unit_trigger>();
    game::unit_create& made_here = spawner(hero_test::skeleton, "made_here");
    game::unit_create& makes_itself = spawner(hero_test::skeleton, "makes_itself");
    makes_itself.m_auto_create = true;
    trigger.m_unit_creates = {&made_here, &makes_itself};
    trigger.on_trigger_enter(*control);
    ASSERT_TRUE(made_here.m_unit);
    game::unit_ex* first = made_here.m_unit.get();
    // The trigger empties its list on the first entry, which is what makes later entries do
    // nothing, even after the units it made have died.
    EXPECT_TRUE(trigger.m_unit_creates.empty());
    kill(*first);
    // Gives the dead unit time to be removed. Whether it is gone by then is left open: the check
    // below accepts an empty handle or the same unit, but not a different one.
    seconds(3.0f);
    trigger.on_trigger_enter(*control);
    EXPECT_TRUE(!made_here.m_unit || made_here.m_unit.get() == first) << "the second visit makes nothing";
}

TEST_F(interactables, an_area_tells_its_name_and_whether_it_is_the_first_visit) {
    engine::object& o = spot("hall");
    game::unit_interact& i = o.add_component<game::unit_interact>();
    auto& area = o.add_component<game::unit_area>();
    area.Init("t_localization_257");
    EXPECT_TRUE(i.m_activate) << "asleep: never offered";
    // Collects each "enter_area" message as the shown name and the first-visit flag. `at` throws
    // if the message lacks either value, so a malformed message cannot pass unnoticed.
    struct area_log : game::IMessage {
        std::vector<std::pair<std::string, bool>> seen;
        void message(game::s_message& m) override {
            if (m.m_type == "enter_area") seen.emplace_back(m.m_values.at(0), m.m_bools.at(0));
        }
    } heard;
    bus().add_handle(&heard);
    area.on_trigger_enter(*control);
    area.on_trigger_enter(*control);
    area.on_trigger_enter(o.add_component<game::unit_tile>());  // not the hero
    // Messages are queued and delivered during a frame, so the handler has to stay registered
    // until after this one. It is a local object, so it must also be taken off the bus before the
    // test ends.
    frame();
    bus().remove_handle(&heard);
    const std::string name = text("t_localization_257");
    EXPECT_EQ(heard.seen, (std::vector<std::pair<std::string, bool>>{{name, true}, {name, false}}));
    // The first visit is remembered in the store under the text's id, not under the translated
    // name the message carries.
    EXPECT_TRUE(store().has_key("first_area_t_localization_257"));
}

TEST_F(interactables, a_tip_effect_answers_only_messages_of_its_type_and_id) {
    engine::object& o = spot("glow");
    auto& effect = o.add_component<game::unit_tipeffect>();
    effect.Init(2, "door");
    struct tip_case {
        const char* type;
        std::vector<std::int32_t> ints;
        std::vector<std::string> values;
        bool active_after;
    };
    // The rows share one object and run in order, so `active_after` is the state carried on from
    // the rows before. A message that does not match must leave that state alone, and a "display"
    // must be heard while the object is off.
    const tip_case cases[] = {
        {"hide_tip_effect", {2}, {"door"}, false},
        {"display_tip_effect", {3}, {"door"}, false},   // another type
        {"display_tip_effect", {2}, {"chest"}, false},  // another id
        {"display_tip_effect", {}, {}, true},           // names neither
        {"hide_tip_effect", {2}, {}, false},
        {"display_tip_effect", {}, {"door"}, true},
        {"other_message", {2}, {"door"}, true},
    };
    for (const tip_case& c : cases) {
        auto msg = std::make_shared<game::s_message>(c.type);
        msg->m_ints = c.ints;
        msg->m_values = c.values;
        bus().add_message(msg);
        frame();
        EXPECT_EQ(o.active_self(), c.active_after)
            << c.type << " " << c.ints.size() << " " << c.values.size();
    }
}

TEST_F(interactables, the_anvil_lasts_its_uses_of_create_only) {
    game::unit_ex* anvil = root->create_unit(anvil_id);
    ASSERT_TRUE(anvil);
    auto* counter = anvil->owner().get_component<game::unit_anvil>();
    ASSERT_TRUE(counter);
    frame();
    // The object is destroyed during the test, so its life is watched through a weak handle.
    // `counter` is a plain pointer and may be read only while `body` still holds, which is why the
    // last check does not touch it.
    const engine::weak<engine::object> body(&anvil->owner());
    bus().add_message("create_only");
    frame();
    frame();
    ASSERT_TRUE(body);
    EXPECT_EQ(counter->clear_count, 1);
    bus().add_message("create_only");
    frame();
    frame();
    EXPECT_FALSE(body) << "past max_num it goes";
}

TEST_F(interactables, a_fixed_spring_heals_fifty_each_period_while_the_hero_stays) {
    engine::object& o = spot("spring");
    auto& spring = o.add_component<game::healing_range>();
    spring.m_type = game::heal_type::Fixed;
    spring.m_value = 50.0f;
    // The period lies between two multiples of the 0.02 s step, so rounding cannot decide the
    // result: four stays give 0.08 s and heal nothing, the fifth gives 0.10 s and heals once, 10 +
    // 50 = 60.
    spring.m_time = 0.09f;
    hero->m_data->set_hp(10.0f);
    spring.on_trigger_enter(*control);
    for (int i = 0; i < 4; ++i) spring.on_trigger_stay(*control);  // 0.08 s of 0.02-s fixed steps
    EXPECT_FLOAT_EQ(hero->m_data->get_hp(), 10.0f);
    spring.on_trigger_stay(*control);
    EXPECT_FLOAT_EQ(hero->m_data->get_hp(), 60.0f);
    const auto& texts = root->m_damage_text_manager->entries();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "50");
    EXPECT_EQ(texts.back().color, "green");
}

TEST_F(interactables, stories_play_by_their_rule) {
    struct story_case {
        game::e_story_trigger type;
        int uses;
        int played;  // talks seen
    };
    // Each row calls `activate` three times on a new teller with its own story name, so a play
    // remembered for one row cannot silence another.
    const story_case cases[] = {
        {game::e_story_trigger::All, 3, 3},
        {game::e_story_trigger::Per, 3, 2},  // this visit, then once for the profile
        {game::e_story_trigger::Once, 3, 1},
    };
    int n = 0;
    for (const story_case& c : cases) {
        const std::string name = "win_" + std::to_string(n++);
        SCOPED_TRACE(name);
        engine::object& o = spot("teller_" + name);
        game::unit_interact& i = o.add_component<game::unit_interact>();
        // A single-use interactable would be used up by the first call, and all three rules would
        // then show one play.
        i.m_single = false;
        auto& story = o.add_component<game::unit_story>();
        story.Init(std::to_string(static_cast<int>(c.type)), "lose_" + name, name);
        log.clear();
        for (int u = 0; u < c.uses; ++u) i.activate(false);
        // Each play reaches the story player, which names the story it has not got.
        EXPECT_EQ(lines(name), c.played);
        // `Init` was given a losing and a winning story. These uses must not reach the losing one.
        EXPECT_EQ(lines("lose_"), 0);
    }
    engine::object& walk = spot("walk_in");
    auto& trigger = walk.add_component<game::unit_story_trigger>();
    trigger.m_story_name = "walk_intro";
    log.clear();
    trigger.on_trigger_enter(*control);
    trigger.on_trigger_enter(*control);
    EXPECT_EQ(lines("walk_intro"), 1);
    // The store key written by the first entry is what marks the story as told; the second entry
    // adds no line to the log.
    EXPECT_TRUE(store().has_key("T_story_walk_intro"));
}

TEST_F(interactables, a_trap_fires_its_five_times_at_enemies_only_then_ends_after_the_skill_time) {
    constexpr std::int32_t bomb_id = 700200030;  // its skill releases for half a second
    game::unit_ex* bomb = root->create_unit(bomb_id);
    ASSERT_TRUE(bomb);
    bomb->m_camp = 1;
    bomb->m_activate = true;
    auto& trap = bomb->owner().add_component<game::unit_trap>();
    // The trap has its skill only once a frame has run, so the frame must come before anything
    // reads `m_skill`.
    frame();
    ASSERT_TRUE(trap.m_skill);
    game::unit_ex* friend_unit = root->create_unit(hero_test::skeleton);
    friend_unit->m_camp = 1;
    friend_unit->m_activate = true;
    // The friend shares camp 1 with the bomb. It is active and stays for a full second, long
    // enough for a release, yet the count must remain at its starting 5.
    for (int i = 0; i < 60; ++i) {
        trap.on_trigger_stay(*friend_unit);
        frame();
    }
    EXPECT_EQ(trap.m_trigger_num, 5) << "a friend sets nothing off";

    hero->m_activate = true;
    std::vector<int> fired_at;
    int last_fire = -1;
    int died_at = -1;
    const engine::weak<game::unit_ex> body(bomb);  // its death action removes it
    for (int f = 0; f < 600 && died_at < 0; ++f) {
        const int before = trap.m_trigger_num;
        trap.on_trigger_stay(*control);
        frame();
        // The body is checked before the trap is read again: `trap` lives on the bomb's object, so
        // once the bomb is gone the reference is no longer valid and the loop has to leave here.
        if (!body || body->is_die()) {
            died_at = f;
            break;
        }
        if (trap.m_trigger_num != before) {
            fired_at.push_back(f);
            last_fire = f;
        }
    }
    ASSERT_EQ(fired_at.size(), 5u);
    // Half a second is 30 frames at 60 a second. The bound of 29 allows one frame of rounding
    // between two releases.
    for (std::size_t i = 1; i < fired_at.size(); ++i)
        EXPECT_GE(fired_at[i] - fired_at[i - 1], 29) << "never while the last release runs";
    ASSERT_GE(died_at, 0);
    EXPECT_NEAR(died_at - last_fire, 30, 2) << "the skill's half second after the last";
}

TEST_F(interactables, a_timer_or_trap_set_to_start_by_itself_or_by_a_chain_ends_its_unit) {
    constexpr std::int32_t bomb_id = 700200030;  // a 3-s timer; its skill releases for half a second
    game::unit_ex* timed = root->create_unit(bomb_id);
    ASSERT_TRUE(timed);
    auto* timer = timed->owner().get_component<game::unit_timer>();
    timer->m_auto = true;
    const engine::weak<game::unit_ex> timed_body(timed);
    // Stops just short of the 3 s timer, and the next 0.2 s carry it past, to 3.1 s. The 0.6 s
    // after that outlast the skill's half second, so the unit must have died or been removed by
    // then.
    seconds(2.9f);
    EXPECT_FALSE(timer->m_release);
    seconds(0.2f);
    EXPECT_TRUE(timer->m_release) << "started by itself";
    seconds(0.6f);
    EXPECT_TRUE(!timed_body || timed_body->is_die());

    game::unit_ex* chained = root->create_unit(bomb_id);
    auto& trap = chained->owner().add_component<game::unit_trap>();
    frame();
    trap.chain();
    EXPECT_EQ(trap.m_trigger_num, 5) << "not set to answer a chain";
    // Only with this flag does `chain()` act. It then spends all five uses at once, so the count
    // drops from 5 to 0 and the unit ends after a single release time.
    trap.m_chain = true;
    const engine::weak<game::unit_ex> chained_body(chained);
    trap.chain();
    EXPECT_EQ(trap.m_trigger_num, 0);
    seconds(0.6f);
    EXPECT_TRUE(!chained_body || chained_body->is_die());
}

// Builds each template in the world by its path; a failure names the path and the loader's error,
// and the remaining templates are still tried.
TEST_F(interactables, the_templates_load_with_their_parts) {
    for (const char* path :
         {"prefab/unit/chest", "prefab/unit/anvil", "prefab/map/objects/door",
          "prefab/map/objects/teleport_stone", "prefab/map/objects/bean", "prefab/map/objects/spring",
          "prefab/map/objects/area", "prefab/map/objects/story_trigger", "prefab/map/objects/tip_effect"}) {
        const engine::prefab_result made = engine::instantiate_prefab(g.w, g.assets, path);
        EXPECT_TRUE(made.ok()) << path << ": " << made.error;
    }
}

}  // namespace
