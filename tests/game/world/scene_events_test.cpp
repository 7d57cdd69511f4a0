// The map's interaction events: reading the words, walking the events of an id, and what each
// word does to the profile, the hero, the calling object and the screens.
#include "game/world/scene_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <pugixml.hpp>

#include "engine/ui/text.h"

#include "../units/hero_world.h"
#include "game/data/game_data.h"
#include "game/screens/popups/ui_double_select.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/unit_interact.h"
#include "game/world/unit_area.h"
#include "game/world/unit_story.h"
#include "game/world/unit_teleport.h"
#include "game/world/unit_tipeffect.h"

namespace {

using hero_test::hero_world;

// Reading ----------------------------------------------------------------------------------

TEST(scene_words, values_are_checked_against_their_words_when_read) {
    // error is a part of the expected message, so a case can leave out the wording around it.
    struct read_case {
        const char* value;
        const char* error;  // "" when it reads
    };
    // first_drop takes a key and then pairs, so the key alone reads but a key with half a pair
    // does not. drop takes a fraction as its second argument, while the counts of need_item must
    // be whole. "nan" is refused explicitly because common number parsers accept it.
    const read_case cases[] = {
        {"need_item|3001400|2", ""},
        {"add_item|1000100", ""},
        {"add_item|1000100|5", ""},
        {"first_drop|7|1001|2|1002|1", ""},
        {"first_drop|7", ""},
        {"tip_effect|1", ""},
        {"tip_effect|1|door", ""},
        {"mark", ""},
        {"drop|1030100|1.5", ""},
        {"dance|1", "unknown interaction word 'dance'"},
        {"need_item|3001400", "wrong number of arguments"},
        {"need_item|3001400|2|3", "wrong number of arguments"},
        {"first_drop|7|1001", "wrong number of arguments"},
        {"need_item|chest|2", "argument 1 of \"need_item|chest|2\" is not a whole number"},
        {"drop|1030100|lots", "argument 2 of \"drop|1030100|lots\" is not a number"},
        {"recover_hp_per|nan", "is not a number"},
        {"", "unknown interaction word ''"},
    };
    for (const read_case& c : cases) {
        // A new string for each case, so a message left from the case before cannot satisfy this
        // one.
        std::string error;
        const auto v = game::read_scene_value(c.value, error);
        if (*c.error == '\0') {
            EXPECT_TRUE(v) << c.value << ": " << error;
        } else {
            EXPECT_FALSE(v) << c.value;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.value << ": " << error;
        }
    }
}

TEST(scene_words, a_bad_value_names_the_file_and_its_line) {
    const std::string text =
        "<map>\n<events id=\"a\">\n<event value=\"tip|100010\"/>\n<event "
        "value=\"tipp|1\"/>\n</events>\n</map>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str(), pugi::parse_default));
    std::string error;
    const pugi::xml_node events = doc.child("map").child("events");
    // The source text goes in along with the parsed node, because pugixml nodes carry no line
    // numbers and the line has to be counted in the text.
    EXPECT_EQ(game::read_scene_event(events, "map/test", text, error), nullptr);
    // rfind from position 0 that returns 0 means that the message starts with this text, so the
    // file and line come first.
    EXPECT_EQ(error.rfind("map/test:4: unknown interaction word 'tipp'", 0), 0u) << error;

    const std::string good =
        "<events id=\"open\"><event value=\"mark\"/><event value=\"clear_map|main_1\"/></events>";
    pugi::xml_document one;
    ASSERT_TRUE(one.load_string(good.c_str()));
    const auto read = game::read_scene_event(one.child("events"), "map/test", good, error);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_id, "open");
    ASSERT_EQ(read->m_events.size(), 2u);
    EXPECT_EQ(read->m_events[1].m_word, "clear_map");
    EXPECT_EQ(read->m_events[1].text(0), "main_1");
}

TEST(scene_words, only_teleport_and_reset_map_interrupt) {
    for (const char* word : {"teleport", "reset_map"})
        EXPECT_TRUE(game::scene_manager::interrupt_event(word)) << word;
    // teleport2 starts with an interrupting word but does not interrupt: the whole word has to
    // match.
    for (const char* word : {"teleport2", "tip", "mark", "nothing"})
        EXPECT_FALSE(game::scene_manager::interrupt_event(word)) << word;
}

// Running ----------------------------------------------------------------------------------

class scene_events : public hero_world {
public:
    // The table of word cases below reaches these through the fixture.
    using hero_world::hero;
    using hero_world::lines;
    using hero_world::profile;

protected:
    // The map's events as a build hands them over: (id, values) in file order.
    void events(std::initializer_list<std::pair<const char*, std::vector<std::string>>> list) {
        // The list holds shared pointers to constant events, so a copy of it is cheap and keeps
        // the events alive when the map drops its own.
        std::vector<std::shared_ptr<const game::scene_event>> read;
        for (const auto& [id, values] : list) {
            auto e = std::make_shared<game::scene_event>();
            e->m_id = id;
            for (const std::string& v : values) {
                std::string error;
                auto value = game::read_scene_value(v, error);
                EXPECT_TRUE(value) << v << ": " << error;
                // A value that does not read fails the test but is left out, so the remaining ones
                // can still run.
                if (value) e->m_events.push_back(*value);
            }
            read.push_back(e);
        }
        // This replaces the whole list, so a test may call events again to start over with other
        // values under the same id.
        map().set_interact_events(std::move(read));
    }
    // An object with an interactable, a step from the hero.
    engine::object& chest(const std::string& name = "chest") {
        // Makes an object two units from the hero with the unit_interact that many words
        // configure. Words that need it fail on an object without one.
        engine::object& o = g.w.create_object(name);
        o.get_transform().set_position(hero->position() + glm::vec3(2, 0, 0));
        o.add_component<game::unit_interact>();
        return o;
    }
    // Runs a single value without going through the event list. The result is false when the word
    // could not be carried out, which in a walk would end it.
    bool run(const std::string& value, engine::object* obj = nullptr) {
        return map().action_scene_event_sub(glm::vec3(1, 0, 1), obj, value);
    }
    // Runs what the list holds for an id, so the order, the interrupts and the failures come into
    // play.
    void run_event(const std::string& id, engine::object* obj = nullptr) {
        map().action_scene_event(glm::vec3(1, 0, 1), obj, id);
    }
    // The dialog object is there even while it is hidden; dialog_open tells whether it is shown.
    game::ui_double_select& dialog() {
        return *root->m_ui_root->find("ui_double_select")->get_component<game::ui_double_select>();
    }
    bool dialog_open() { return root->m_ui_root->find("ui_double_select")->active_self(); }
    // What the dialog's title and text show.
    std::string shown(const char* path) {
        // A missing object or text gives a message with the path in it, so a comparison fails with
        // a useful line instead of a null access.
        engine::object* o = root->m_ui_root->find(std::string("ui_double_select/") + path);
        engine::text* t = o ? o->get_component<engine::text>() : nullptr;
        return t ? t->get_text() : std::string("(no text at ") + path + ")";
    }

public:
    // Expected wording is looked up in the same language table the game uses, so a change of
    // wording does not break these tests.
    std::string text(const char* id) { return game::game_data::instance().get_t_language(id); }
    int tips(const char* id) { return tips_showing(text(id)); }
    // Stands in for the builder, which is not part of this branch: the map being played.
    void playing(const char* name) { map().m_map_name = name; }
    game::scene_manager& map() { return *root->m_scene_tile.get(); }
};

TEST_F(scene_events, events_of_one_id_run_in_file_order_and_an_interrupt_ends_the_walk) {
    // The same id appears twice with another between them. The exact set of m1, m2 and m3 shows
    // that both are run and that "other" is not.
    events({{"die_name_orc_a", {"clear_map|m1", "clear_map|m2"}},
            {"other", {"clear_map|x"}},
            {"die_name_orc_a", {"clear_map|m3"}}});
    run_event("die_name_orc_a");
    EXPECT_EQ(profile->m_clear_maps, (std::set<std::string>{"m1", "m2", "m3"}));

    // The target counts as cleared, so the teleport is refused with a tip. The word still
    // interrupts: neither the value after it nor the second event of the same id runs.
    profile->m_clear_maps = {"cleared"};
    events({{"go", {"teleport|cleared|0|rope", "clear_map|after"}}, {"go", {"clear_map|second"}}});
    run_event("go");
    EXPECT_EQ(tips("100208"), 1) << "a cleared map is not entered";
    EXPECT_EQ(profile->m_clear_maps.count("after") + profile->m_clear_maps.count("second"), 0u);
}

TEST_F(scene_events, a_rebuild_needs_the_row_of_the_map_being_played) {
    // Static, because the map keeps only a pointer to the row and the fixture outlives the test's
    // local variables.
    static const game::s_t_map row{"main_1", ""};
    struct rebuild_case {
        const game::s_t_map* row;
        const char* playing;
        bool rebuilt;
    };
    // Stands in for the builder, not part of this branch: the row and the name it keeps.
    for (const rebuild_case c : {rebuild_case{&row, "main_1", true}, {&row, "challenge_1", false}, {nullptr, "x", false}}) {
        SCOPED_TRACE(c.playing);
        map().m_t_map = c.row;
        playing(c.playing);
        // Cleared each time so that the line is counted for this case alone.
        log.clear();
        EXPECT_EQ(map().rebuild_map("0", "rope"), c.rebuilt);
        EXPECT_EQ(lines("it was not built from a map row"), c.rebuilt ? 0 : 1);
    }
}

TEST_F(scene_events, a_failed_word_ends_the_walk_and_a_word_that_clears_the_list_does_not_cut_it_short) {
    events({{"use", {"need_item|3001400|1", "clear_map|after"}}});
    run_event("use");  // no object: no interactable to configure
    EXPECT_FALSE(profile->m_clear_maps.count("after"));
    EXPECT_EQ(lines("the object has no interactable"), 1);

    // A value that empties the list (as a rebuild does) still leaves the walk its own copy.
    events({{"use", {"clear_map|a", "clear_map|b"}}});
    game::scene_manager& m = map();
    // A copy, taken before clear_events empties the member, which can then be handed back as a new
    // list.
    const auto held = m.m_interact_events;
    m.clear_events();
    m.set_interact_events(held);
    run_event("use");
    EXPECT_TRUE(profile->m_clear_maps.count("b"));
}

TEST_F(scene_events, the_words_of_an_id_are_listed_in_order) {
    events({{"open", {"mark", "tip|100010"}}, {"x", {"clear_map|1"}}, {"open", {"drop|1030100|1"}}});
    // The words of both "open" events come as one list, without their arguments; the event between
    // them adds nothing.
    EXPECT_EQ(map().action_ineract_event("open"), (std::vector<std::string>{"mark", "tip", "drop"}));
    EXPECT_TRUE(map().action_ineract_event("none").empty());
}

TEST_F(scene_events, words_change_the_profile_hero_and_object_as_a_table) {
    // before sets up the state, value is run on a new object, and expect looks at the result.
    // before may leave out anything the value does not depend on.
    struct word_case {
        const char* value;
        std::function<void(scene_events&)> before;
        std::function<void(scene_events&, engine::object&)> expect;
    };
    const auto none = [](scene_events&) {};
    // The item rows first use up what the profile holds, so the counts 1 and 5 are what the word
    // gave. complete_chapter comes twice: from chapter 1 while playing 2 it moves on to 2, and
    // when already at 2 it stays there.
    const word_case cases[] = {
        {"clear_map|main_9", none,
         [](scene_events& t, engine::object&) { EXPECT_TRUE(t.profile->m_clear_maps.count("main_9")); }},
        {"add_item|3001400",
         [](scene_events& t) { t.profile->consume_item(3001400, t.profile->get_item_num(3001400)); },
         [](scene_events& t, engine::object&) { EXPECT_EQ(t.profile->get_item_num(3001400), 1); }},
        {"add_item|3001400|5",
         [](scene_events& t) { t.profile->consume_item(3001400, t.profile->get_item_num(3001400)); },
         [](scene_events& t, engine::object&) { EXPECT_EQ(t.profile->get_item_num(3001400), 5); }},
        {"complete_chapter",
         [](scene_events& t) {
             t.profile->m_main_chapter_id = 1;
             t.profile->m_play_chapter_id = 2;
         },
         [](scene_events& t, engine::object&) { EXPECT_EQ(t.profile->m_main_chapter_id, 2); }},
        {"complete_chapter",
         [](scene_events& t) {
             t.profile->m_main_chapter_id = 2;
             t.profile->m_play_chapter_id = 2;
         },
         [](scene_events& t, engine::object&) {
             EXPECT_EQ(t.profile->m_main_chapter_id, 2) << "not past the map played";
         }},
        {"need_item|3001400|2", none,
         [](scene_events&, engine::object& o) {
             // Item id and count follow one another in one flat list, so 3001400 twice is stored
             // as {3001400, 2}.
             EXPECT_EQ(o.get_component<game::unit_interact>()->m_items,
                       (std::vector<std::int32_t>{3001400, 2}));
         }},
        {"need_bean", none,
         [](scene_events&, engine::object& o) {
             EXPECT_TRUE(o.get_component<game::unit_interact>()->m_need_beans);
         }},
        {"teleport2|cave", none,
         [](scene_events&, engine::object& o) {
             // The component is added by the word, so it is checked before its field is read.
             ASSERT_TRUE(o.get_component<game::unit_teleport>());
             EXPECT_EQ(o.get_component<game::unit_teleport>()->m_point, "cave");
         }},
        {"init_area|t_area_1", none,
         [](scene_events&, engine::object& o) {
             ASSERT_TRUE(o.get_component<game::unit_area>());
             EXPECT_EQ(o.get_component<game::unit_area>()->m_name_code, "t_area_1");
             EXPECT_TRUE(o.get_component<game::unit_interact>()->m_activate) << "an area is never offered";
         }},
        {"tip_effect|3", none,
         [](scene_events&, engine::object& o) {
             // The second argument is optional and leaves id empty when it is not given.
             ASSERT_TRUE(o.get_component<game::unit_tipeffect>());
             EXPECT_EQ(o.get_component<game::unit_tipeffect>()->type, 3);
             EXPECT_EQ(o.get_component<game::unit_tipeffect>()->id, "");
         }},
        {"add_story|1|fail_s|win_s", none,
         [](scene_events&, engine::object& o) {
             // The value names the failure story before the success story, the reverse of the
             // order checked here, so the two are easily exchanged.
             const auto* s = o.get_component<game::unit_story>();
             ASSERT_TRUE(s);
             EXPECT_EQ(s->m_type, game::e_story_trigger::Per);
             EXPECT_EQ(s->m_success_story_name, "win_s");
             EXPECT_EQ(s->m_fail_strory_name, "fail_s");
         }},
        {"recover_hp_per|0.5", [](scene_events& t) { t.hero->m_data->set_hp(1.0f); },
         [](scene_events& t, engine::object&) {
             // Starting from 1 leaves room below the maximum, so the half is added in full and is
             // not cut off there.
             const float max = t.hero->m_data->get_att(game::e_unit_attribute::e_max_hp);
             EXPECT_NEAR(t.hero->m_data->get_hp(), 1.0f + 0.5f * max, 1e-3f);
         }},
        {"tip|100010", none, [](scene_events& t, engine::object&) { EXPECT_EQ(t.tips("100010"), 1); }},
        {"unlock_teleport", [](scene_events& t) { t.playing("main_1"); },
         [](scene_events& t, engine::object&) {
             // The teleport point is recorded under the name of the map being played, which is why
             // playing has to be called first.
             EXPECT_TRUE(t.profile->m_teleport_points.count("main_1"));
             EXPECT_EQ(t.tips("100203"), 1);
         }},
        {"unlock_teleport",
         [](scene_events& t) {
             t.playing("main_1");
             t.profile->m_teleport_points = {"main_1"};
         },
         [](scene_events& t, engine::object&) { EXPECT_EQ(t.tips("100203"), 0) << "already unlocked"; }},
        {"check_teleport",
         [](scene_events& t) {
             t.playing("main_1");
             t.profile->m_teleport_points = {"main_1"};
         },
         [](scene_events&, engine::object& o) {
             // On a map whose point is already unlocked the object is marked as activated and so
             // is no longer offered; the next row shows the opposite for a locked one.
             EXPECT_TRUE(o.get_component<game::unit_interact>()->m_activate);
         }},
        {"check_teleport",
         [](scene_events& t) {
             t.playing("main_1");
             t.profile->m_teleport_points = {};
         },
         [](scene_events&, engine::object& o) {
             EXPECT_FALSE(o.get_component<game::unit_interact>()->m_activate);
         }},
        {"mark", none, [](scene_events&, engine::object&) {}},
        {"show_ui|ui_no_such_screen", none,
         [](scene_events& t, engine::object&) { EXPECT_EQ(t.lines("uiNameError"), 1); }},
    };
    // The objects of earlier cases stay in the world, so each one gets its own name.
    int n = 0;
    for (const word_case& c : cases) {
        SCOPED_TRACE(c.value);
        engine::object& o = chest("chest_" + std::to_string(n++));
        // The log and the tips are cleared after the preparation, so nothing it caused is counted.
        c.before(*this);
        log.clear();
        clear_tips();
        // Every row must report success, even the unknown screen, which is only logged; a wrong
        // screen name does not end a walk.
        EXPECT_TRUE(run(c.value, &o));
        c.expect(*this, o);
    }
}

TEST_F(scene_events, the_map_tags_post_the_place_of_the_interactables_unit) {
    engine::object& o = chest();
    // With no object at all the tag word fails. An object that has an interactable but no unit is
    // only logged, and the word still succeeds and posts its message.
    EXPECT_FALSE(run("set_home_tag", nullptr));
    EXPECT_EQ(lines("没有挂interact"), 1);
    EXPECT_TRUE(run("set_born_tag", &o));
    EXPECT_EQ(lines("设置回家标记没有填unit"), 1);
    // The posted message arrives with the next frame, so counting it any earlier would find none.
    frame();
    EXPECT_EQ(posted.count("set_born_tag"), 1);
}

TEST_F(scene_events, the_last_condition_attached_governs) {
    engine::object& o = chest();
    auto& interact = *o.get_component<game::unit_interact>();
    // With no condition attached the interactable can be used; this is the starting point for the
    // three below.
    EXPECT_TRUE(interact.can_activate(false));
    run("need_level|10", &o);
    EXPECT_FALSE(interact.can_activate(false)) << "level 1";
    run("init_water", &o);
    EXPECT_FALSE(interact.can_activate(false)) << "at full health";
    hero->m_data->set_hp(1.0f);
    // The hero is still level 1, so the level condition would refuse this. That it passes shows
    // that init_water took its place and was not added to it.
    EXPECT_TRUE(interact.can_activate(false)) << "hurt, at any level";
    run("need_coins|10", &o);
    // The hero is still hurt, so only the coin condition can be the reason for the refusal.
    EXPECT_FALSE(interact.can_activate(false)) << "no run, no coins spent";
}

TEST_F(scene_events, a_first_drop_drops_its_pairs_once_per_key) {
    game::item_manager& items = *root->m_item_manager;
    // Counted before the word runs, because only the difference matters.
    const auto before = items.m_drops.size();
    EXPECT_TRUE(run("first_drop|11|3001400|2|1000100|1"));
    frame();
    // One drop for each single item, not one for each pair: 2 of the first and 1 of the second
    // make 3.
    EXPECT_EQ(items.m_drops.size(), before + 3);
    // The word succeeds again but drops nothing, since key 11 is already on record. A walk that
    // uses it twice therefore goes on.
    EXPECT_TRUE(run("first_drop|11|3001400|2|1000100|1"));
    frame();
    EXPECT_EQ(items.m_drops.size(), before + 3);
    EXPECT_EQ(std::count(profile->m_first_drop_record.begin(), profile->m_first_drop_record.end(), 11), 1);
}

TEST_F(scene_events, an_unlock_shows_its_popup_once_and_always_posts) {
    const std::int32_t id = 1;  // a row of the first-unlock table
    // Removes what the profile already unlocked, so that the first call really is the first.
    profile->m_first_unlock.clear();
    EXPECT_TRUE(run("unlock|1"));
    EXPECT_EQ(profile->m_last_unlock_id, id);
    // Set back to 0 so that a second popup would show by writing the id again.
    profile->m_last_unlock_id = 0;
    EXPECT_TRUE(run("unlock|1"));
    EXPECT_EQ(profile->m_last_unlock_id, 0) << "the second time only posts";
    EXPECT_EQ(std::count(profile->m_first_unlock.begin(), profile->m_first_unlock.end(), id), 1);
    frame();
    // Both calls post, although only the first showed the popup.
    EXPECT_EQ(posted.count("first_unlock"), 2);
}

TEST_F(scene_events, a_map_reset_asks_first_and_takes_a_ticket_or_says_there_is_none) {
    static const game::s_t_map row{"main_1", ""};
    map().m_t_map = &row;  // stands in for the builder, not part of this branch
    playing("main_1");
    // Zero tickets leads to the tip and two to the reset, so both answers are tried on the same
    // dialog.
    for (const int tickets : {0, 2}) {
        SCOPED_TRACE(tickets);
        // Whatever the profile holds is used up first, so each pass starts from the exact number
        // of tickets.
        profile->consume_item(3001400, profile->get_item_num(3001400));
        if (tickets)
            profile->add_item(root->m_item_manager->create_item(3001400, tickets, false), false, false);
        events({{"stone", {"reset_map", "clear_map|after"}}});
        log.clear();
        clear_tips();
        run_event("stone");
        // The walk ends when the question is asked, not when it is answered, so the value after
        // reset_map does not run in either pass.
        EXPECT_FALSE(profile->m_clear_maps.count("after")) << "an interrupting word";
        ASSERT_TRUE(dialog_open());
        EXPECT_EQ(shown("frame/title/name"), text("t_shop_tips_02"));
        // The number of tickets held is put into the text, so the expected wording is built with
        // the same number.
        EXPECT_EQ(shown("frame/des"), game::game_data::instance().get_t_language("t_localization_288", tickets));
        EXPECT_EQ(lines("clear_mark"), 0) << "nothing before the answer";
        // The button's click stands for the answer yes. Only then is the ticket taken and the
        // map's marks cleared: with 2 tickets 1 is left, and with none the tip appears and nothing
        // is cleared.
        dialog().m_button.get()->on_click().invoke();
        EXPECT_EQ(tips("100204"), tickets ? 0 : 1);
        EXPECT_EQ(lines("clear_mark main_1"), tickets ? 1 : 0);
        EXPECT_EQ(profile->get_item_num(3001400), tickets ? tickets - 1 : 0);
    }
}

TEST_F(scene_events, go_home_asks_before_it_goes) {
    EXPECT_TRUE(run("go_home"));
    ASSERT_TRUE(dialog_open());
    EXPECT_EQ(shown("frame/title/name"), text("t_shop_tips_02"));
    EXPECT_EQ(shown("frame/des"), text("t_back_desc_01"));
    // Closed without an answer, so the hero does not travel.
    dialog().hide();
}

TEST_F(scene_events, a_teleport_takes_the_hero_to_the_other_point_of_its_pair) {
    // Builds a teleport through the word itself, so its pair name comes from the value as it would
    // in a map.
    const auto point = [&](const char* name, glm::vec3 at, const char* pair) -> game::unit_teleport& {
        engine::object& o = chest(name);
        o.get_transform().set_position(at);
        run(std::string("teleport2|") + pair, &o);
        return *o.get_component<game::unit_teleport>();
    };
    game::unit_teleport& a = point("a", {10, 0, 0}, "cave");
    // A point of another pair stands between the two, so picking simply the next one in the list
    // would take the hero to x = 50.
    point("odd", {50, 0, 0}, "other");
    point("b", {-20, 0, 5}, "cave");
    frame();  // they start and register
    ASSERT_EQ(map().m_teleport.size(), 3u);
    // Using the first point takes the hero to the other one with the same pair name. x and z are
    // taken from that point, while the hero keeps a height of its own.
    a.owner().get_component<game::unit_interact>()->activate(false);
    EXPECT_NEAR(glm::distance(hero->position(), glm::vec3(-20, hero->position().y, 5)), 0.0f, 1e-3f);
    map().teleport(a, "nowhere");
    EXPECT_NEAR(hero->position().x, -20.0f, 1e-3f) << "no such pair: the hero stays";
    // Clearing the events also empties the list of registered teleports, so none is left over for
    // the next map.
    map().clear_events();
    EXPECT_TRUE(map().m_teleport.empty());
}

TEST_F(scene_events, a_death_runs_the_events_of_its_table_id_then_of_its_name) {
    // The name event is listed first and the id event second, so the order of the tips shows that
    // the death handling decides it, not the file.
    events({{"die_name_orc_a", {"tip|100203"}}, {"die_id_100101102", {"tip|100208"}}});
    game::unit_ex* orc = unit_at(hero_test::skeleton, 4.0f);
    // The name event is looked up by the object's name, so the unit has to be renamed before it
    // dies.
    orc->owner().set_name("orc_a");
    // Only tips caused by the death may be in the list compared below.
    clear_tips();
    kill(*orc);
    frame();
    EXPECT_EQ(tips_shown(), (std::vector<std::string>{text("100208"), text("100203")}));
}

TEST_F(scene_events, a_use_without_a_unit_records_nothing) {
    // A null unit is reported in the log and the call returns normally, so a use without one does
    // not stop the caller.
    map().mark_interact(nullptr, {"mark"}, true);
    EXPECT_EQ(lines("没有挂载unit"), 1);
}

}  // namespace
