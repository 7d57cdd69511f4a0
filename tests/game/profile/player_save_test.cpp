// The profile document: what is written, what a fresh world reads back, older and damaged
// documents.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>

#include "profile_world.h"

namespace {

using namespace profile_test;

// Reads the whole file as one string. The directory macro is a string literal that joins the path
// at compile time. A file that cannot be opened gives an empty string.
std::string fixture(const std::string& name) {
    std::ifstream in(DELVE_TEST_DIR "/game/profile/fixtures/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The document with its logout time taken out, which is the clock at the moment of saving.
std::string without_logout(std::string text) {
    // The erased length is fixed: the pattern stands for a 19-character date and includes the
    // space after the closing quote, so it relies on another attribute following logout_time. A
    // text without the attribute comes back unchanged.
    const auto at = text.find("logout_time=\"");
    if (at != std::string::npos) text.erase(at, std::string("logout_time=\"yyyy-MM-dd HH:mm:ss\" ").size());
    return text;
}

// Older saves wrote floats in their shortest form ("4.5"): they read the same and are written
// in the full form.
TEST(profile_document, a_small_document_of_either_float_form_reads_and_writes_back_in_the_full_form) {
    // Serves both as the stored input and as the exact text that saving has to give back.
    const std::string golden = fixture("small_profile.xml");
    std::string shortest = golden;
    // If a full form were not in the fixture, find would return npos and replace would throw, so
    // the second input cannot silently equal the first.
    for (const auto& [full, short_form] : {std::pair<std::string, std::string>{"4.500000|0.02500000|", "4.5|0.025|"},
                                           {"7.250000|0.01500000|20.00000|", "7.25|0.015|20|"}})
        shortest.replace(shortest.find(full), full.size(), short_form);
    for (const std::string& stored : {golden, shortest}) {
        SCOPED_TRACE(stored == golden ? "full floats" : "shortest floats");
        engine::log::capture log;
        profile_world w(stored);
        // Set before make_hero, which loads the profile. On the logout's own game day the load
        // brings no daily reset, so the stored values are still there to compare.
        w.root->set_clock(game::date_time::from_civil(2024, 3, 5, 12, 30, 0));  // the logout's game day
        ASSERT_NE(w.make_hero(), nullptr);
        game::player& p = *w.profile;
        EXPECT_EQ(w.hero().m_level, 12);
        EXPECT_EQ(p.get_res(game::e_res_slot::e_res_slot_gold), 500);
        EXPECT_EQ(p.get_res(game::e_res_slot::e_res_slot_exp), 40);
        EXPECT_TRUE(p.m_weak());
        EXPECT_TRUE(p.m_init_weak) << "saved after a normal exit while weak";
        EXPECT_EQ(p.m_select_fashion_id, 2);
        EXPECT_EQ(p.m_vip_get_reward, 6);
        EXPECT_EQ(p.m_teleport_points, (std::set<std::string>{"camp", "cave_1"}));
        // The root's 12:30 plus eight hours.
        EXPECT_EQ(w.root->m_login_time, game::date_time::from_civil(2024, 3, 5, 20, 30, 0));
        ASSERT_NE(w.bag()[4], nullptr);
        EXPECT_EQ(w.bag()[4]->m_equip->m_real_level, 3);
        // Seven positions, of which 1 to 6 are worn, and two cells at 7 and 8.
        ASSERT_EQ(w.bag().size(), 9u);
        EXPECT_EQ(w.bag()[8]->m_stone->m_slot, 1);
        ASSERT_EQ(p.m_temp_warehouse.size(), 1u);
        EXPECT_EQ(p.m_temp_warehouse[0].second, game::date_time::from_civil(2024, 3, 6, 8, 0, 0));

        // Puts the clock back to the moment that gives the fixture's logout time; otherwise the
        // texts would differ in that attribute.
        w.root->m_systime = game::date_time::from_civil(2024, 3, 5, 12, 30, 0);  // logout is the clock + 8 h
        // A comparison of the whole text, so a change in attribute order or number format fails
        // here too, for both inputs.
        EXPECT_EQ(p.save_text(), golden);
    }
}

TEST(profile_document, a_full_profile_survives_a_save_and_a_world_restart) {
    engine::log::capture log;
    // Declared outside the inner block because the first world is gone when the second is compared
    // with it.
    std::string first_text, skills, quick_bar;
    std::vector<std::int32_t> worn;
    std::size_t bag_size = 0;
    {
        // Lives in its own block, so it is destroyed before the second world starts and only the
        // strings carry over.
        profile_world w;
        w.make_hero();
        game::player& p = *w.profile;
        // Fill every cell and warehouse slot: rolled pieces, gems and stacks.
        const std::int32_t cells = p.get_t_vip()->m_bag, slots = p.get_t_vip()->m_warehouse;
        // Ends on the size of the bag and not on the number of items made, so every cell is
        // filled.
        for (int i = 0; w.bag().size() < 7u + static_cast<std::size_t>(cells); ++i)
            p.add_item(w.make(i % 2 ? ruby : golden_sword), false, false);
        for (int i = 0; i < slots; ++i) p.add_warehouse(w.make(i % 2 ? ruby : arcane_sword));
        p.m_temp_warehouse.emplace_back(w.make(wood, 7), game::date_time::from_civil(2025, 1, 2, 3, 4, 5));
        p.add_res(game::e_res_slot::e_res_slot_diamond, 77);
        p.add_res(game::e_res_slot::e_res_slot_food, p.get_t_vip()->m_stamina);  // full: no catch-up at load
        // Out of order on purpose: the list has to come back as it was, not sorted.
        p.m_identifys = {4, 12, 7};
        // The last second of a leap day, which a wrong calendar would move to March.
        p.m_resonance_cooldown = {game::date_time::from_civil(2024, 2, 29, 23, 59, 59)};
        p.m_discover_maps = {"home", "cave_1"};
        p.m_shop_record = {{1, 2}};
        p.m_pack_month_count = {{3, 4}};
        // Characters that XML has to escape inside an attribute; unescaped they would make the
        // document unreadable.
        p.m_playername = "Ann <&> \"Bo\"";
        p.m_monthly_card_end = game::date_time::from_civil(2030, 12, 31, 0, 0, 0);
        p.m_quick_bar = {{0, 2000700}, {1, -1}};
        // Item ids are noted because the items end with this world; 0 stands for an empty
        // position.
        for (std::size_t i = 1; i < 7; ++i) worn.push_back(w.bag()[i] ? w.bag()[i]->id() : 0);
        bag_size = w.bag().size();
        EXPECT_EQ(bag_size, 7u + static_cast<std::size_t>(cells));
        EXPECT_EQ(p.m_warehouse.size(), static_cast<std::size_t>(slots));
        p.save();
        first_text = w.g.store.get_string("save1");
        // The skills and the quick bar are stored under keys of their own, beside the profile.
        skills = w.g.store.get_string("skills");
        quick_bar = w.g.store.get_string("quick_bar");
        // Key and value alternate, each followed by a bar; an empty place keeps its -1.
        EXPECT_EQ(quick_bar, "0|2000700|1|-1|");
    }
    // The second world receives only the profile text, as after a restart.
    profile_world w(first_text);
    ASSERT_NE(w.make_hero(), nullptr);
    EXPECT_TRUE(w.g.store.has_key("save1"));
    // The two saves happen at different clock times, so logout_time is cut from both before they
    // are compared.
    EXPECT_EQ(without_logout(w.profile->save_text()), without_logout(first_text));
    EXPECT_EQ(w.profile->m_playername, "Ann <&> \"Bo\"");
    EXPECT_EQ(w.bag().size(), bag_size);
    for (std::size_t i = 1; i < 7; ++i)
        EXPECT_EQ(w.bag()[i] ? w.bag()[i]->id() : 0, worn[i - 1]) << "worn " << i;
    EXPECT_EQ(w.profile->get_res(game::e_res_slot::e_res_slot_diamond), 77);
    EXPECT_NE(first_text.find("gune=\""), std::string::npos) << "gems carry the hero's runes";
    EXPECT_FALSE(log.contains("damaged"));
}

TEST(profile_document, an_older_document_keeps_initial_values_for_what_it_lacks) {
    engine::log::capture log;
    // The document leaves out most attributes and holds items that break the rules one by one: two
    // pieces for one position, stored positions with gaps, an id without a row, and items still
    // marked new.
    profile_world w(
        "<player level=\"4\" exp=\"9\" res=\"5|||7|||||||77|\">"
        "<items><item id=\"5030100\" pos=\"3\" num=\"1\" level=\"2\" star=\"0\" identify=\"True\" type=\"\" "
        "value=\"\"/>"
        "<item id=\"5030200\" pos=\"3\" num=\"1\" level=\"1\" star=\"0\" identify=\"True\" type=\"\" "
        "value=\"\"/>"
        "<item id=\"2100100\" pos=\"0\" num=\"2\"/>"
        "<item id=\"2000200\" pos=\"30\" num=\"3\"/>"
        "<item id=\"2000300\" pos=\"9\" num=\"1\" new=\"True\"/>"
        "<item id=\"424242\" pos=\"10\" num=\"1\"/>"
        "<item id=\"9011\" pos=\"12\" num=\"1\" new=\"True\"/>"
        "<item id=\"5040100\" pos=\"4\" num=\"1\" level=\"7\" star=\"0\" identify=\"False\" resonance=\"True\" "
        "type=\"\" value=\"\"/></items>"
        "<warehouse><item id=\"5040100\" pos=\"0\" num=\"1\" level=\"9\" star=\"0\" identify=\"True\" "
        "type=\"\" value=\"\"/></warehouse>"
        "<identifys id=\"3|4\"/><handbook id=\"\"/></player>");
    // A copy of the bread row with another id and type 11, the type kept although it is marked
    // new. It has to be in the table before make_hero loads the document, as an item without a row
    // is skipped.
    game::s_t_item gift = *w.data().get_t_item(bread);
    gift.m_id = 9011;
    gift.m_type = 11;
    w.data().m_items.put(gift.m_id, gift);
    ASSERT_NE(w.make_hero(), nullptr);
    game::player& p = *w.profile;
    EXPECT_EQ(w.hero().m_level, 4);
    // Food recovered to the cap: no recovery start is stored, so it counts from year 1.
    EXPECT_EQ(p.m_res, (std::vector<std::int32_t>{5, 0, 0, 7, 100, 9, 0, 0, 0, 0}));
    // The 77 is piece 10 when counted from 0, one past the last slot, and is left out. Empty
    // pieces read as 0, and the 9 in slot 5 comes from the exp attribute.
    EXPECT_TRUE(log.contains("res piece 10 is past slot 9"));
    EXPECT_EQ(p.m_main_chapter_id, 1);
    EXPECT_EQ(p.m_select_fashion_id, 1);
    EXPECT_TRUE(p.m_normal_exit);
    EXPECT_EQ(p.m_identifys, (std::vector<std::int32_t>{3, 4})) << "a list without the last bar";
    EXPECT_TRUE(p.m_handbook.empty());
    // The first glove is worn; the second, at a filled position, and the bread at position 0 go
    // to cells; the unclaimed new leather is dropped; the unknown id is skipped.
    ASSERT_NE(w.bag()[3], nullptr);
    EXPECT_EQ(w.bag()[3]->id(), 5030100);
    // Seven positions and four cells: the second glove, the bread, the wood and the gift pack.
    // Cells are filled without gaps, so the stored positions 30 and 12 become 9 and 10.
    ASSERT_EQ(w.bag().size(), 11u);
    EXPECT_EQ(w.bag()[10]->id(), 9011) << "a new gift pack is kept, with its mark";
    EXPECT_TRUE(w.bag()[10]->m_new);
    // A piece stored in resonance joins the resonance list and keeps its own level in the save;
    // the better weapon in the warehouse keeps it from being the best of its slot.
    ASSERT_NE(w.bag()[4], nullptr);
    ASSERT_EQ(p.m_resonance.size(), 1u);
    // The list holds a weak reference, so lock() has to lead to the very piece that is worn.
    EXPECT_EQ(p.m_resonance.front().lock(), w.bag()[4]);
    // While in resonance the piece reports the shared level 3, but its own level 7 is what gets
    // saved. Saving 3 would lose the level it returns to later.
    p.m_resonance_level = 3;
    EXPECT_EQ(w.bag()[4]->m_equip->m_level(), 3);
    EXPECT_NE(p.save_text().find("level=\"7\" star=\"0\" identify=\"True\" resonance=\"True\""), std::string::npos);
    EXPECT_EQ(w.bag()[7]->id(), 5030200);
    EXPECT_EQ(w.bag()[8]->id(), bread);
    // The position is rewritten to the cell the item landed in; the document said 0.
    EXPECT_EQ(w.bag()[8]->m_pos, 8);
    EXPECT_EQ(w.bag()[9]->id(), wood);
    EXPECT_TRUE(log.contains("item 424242 has no item row"));
    // Positions 3 and 4 were filled from the document; the others stay empty because starting
    // equipment is not handed out on a load.
    for (std::size_t i = 1; i < 7; ++i)
        if (i != 3 && i != 4) {
            EXPECT_EQ(w.bag()[i], nullptr) << "no table equipment after a load";
        }
}

TEST(profile_document, stored_flags_follow_their_rules) {
    struct flag_case {
        std::string attributes;
        bool weak;
        std::int32_t die_times;
        std::int32_t activity;
    };
    // Level 9 drops a stored weakness and level 10 keeps it. Flags read in any letter case, as
    // "true" and "FALSE" show, and an activity of 250 is held at 100. An exit that was not normal
    // counts as one more death, 3 to 4 and 0 to 1, and brings weakness from level ten on, so the
    // hero of level 8 gets only the death.
    const std::vector<flag_case> cases = {
        {"level=\"9\" exp=\"0\" res=\"\" weak=\"True\"", false, 0, 0},
        {"level=\"10\" exp=\"0\" res=\"\" weak=\"True\"", true, 0, 0},
        {"level=\"12\" exp=\"0\" res=\"\" weak=\"true\" activity=\"250\"", true, 0, 100},
        {"level=\"12\" exp=\"0\" res=\"\" normal_exit=\"False\" die_times=\"3\"", true, 4, 0},
        {"level=\"8\" exp=\"0\" res=\"\" normal_exit=\"FALSE\"", false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        engine::log::capture log;
        profile_world w("<player " + c.attributes + "/>");
        w.make_hero();
        EXPECT_EQ(w.profile->m_weak(), c.weak);
        EXPECT_EQ(w.profile->m_die_times, c.die_times);
        EXPECT_EQ(w.profile->m_activity(), c.activity);
    }
}

TEST(profile_document, a_damaged_document_is_kept_aside_and_the_hero_starts_afresh) {
    // The stored text and a part of the log message that has to name what was wrong and where.
    struct damaged_case {
        std::string text;
        std::string cause;
    };
    // The cases go from text that does not parse, over a wrong root and missing attributes, to
    // values that do not read as their type: a number with letters behind it, one too large for 32
    // bits, a date that does not exist, a list with one bad piece.
    const std::vector<damaged_case> cases = {
        {"<player level=\"3\"", "not XML"},
        {"<profile/>", "no root element 'player'"},
        {"<player level=\"3\" res=\"\"/>", "element 'player' attribute 'exp': missing"},
        {"<player buy_food_count=\"12abc\"/>", "attribute 'buy_food_count': '12abc' is not a 32-bit number"},
        {"<player vip=\"99999999999\"/>", "attribute 'vip': '99999999999' is not a 32-bit number"},
        {"<player held_exp=\"120xp\"/>", "attribute 'held_exp': '120xp' is not a 32-bit number"},
        {"<player weak=\"yes\"/>", "attribute 'weak': 'yes' is not True or False"},
        {"<player hangup_time=\"2024-02-30 00:00:00\"/>", "attribute 'hangup_time': '2024-02-30 00:00:00'"},
        {"<player><shop_record/></player>", "element 'shop_record' attribute 'refresh_count': missing"},
        {"<player><first_charge first_charge=\"True\"/></player>", "attribute 'first_charge_get': missing"},
        {"<player><month_card time=\"2024-01-01 00:00:00\"/></player>",
         "element 'month_card' attribute 'get'"},
        {"<player><pack_day><pack id=\"1\" count=\"1\"/><pack id=\"1\" count=\"2\"/></pack_day></player>",
         "pack 1 is listed twice"},
        {"<player><temp_warehouse><item id=\"2000200\" pos=\"0\" num=\"1\"/></temp_warehouse></player>",
         "element 'item' attribute 'time': missing"},
        {"<player><items><item id=\"2000200\" num=\"1\"/></items></player>", "attribute 'pos': missing"},
        {"<player><vip_rewards>lots</vip_rewards></player>", "element 'vip_rewards': text 'lots'"},
        {"<player><identifys id=\"1|x|\"/></player>", "element 'identifys' attribute 'id': 'x'"},
        {"<player><resonance cooldown=\"2024-01-01|\"/></player>",
         "element 'resonance' attribute 'cooldown'"},
        {"<player logout_time=\"yesterday\"/>", "attribute 'logout_time': 'yesterday'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::log::capture log;
        profile_world w(c.text);
        // Damage does not stop the game: the hero is still made.
        ASSERT_NE(w.make_hero(), nullptr);
        EXPECT_TRUE(log.contains("profile: the document under 'save1' is damaged")) << c.cause;
        EXPECT_TRUE(log.contains(c.cause));
        // The copy is the stored text exactly, so nothing in it is lost when the next save
        // overwrites the profile.
        EXPECT_EQ(w.g.store.get_string("save1_damaged"), c.text);
        // Nothing of the damaged text was applied: a first-run profile.
        EXPECT_EQ(w.profile->get_res(game::e_res_slot::e_res_slot_gold), 500);
        // Some of the cases carry this attribute or vip, so a value applied before the damage was
        // found would show here.
        EXPECT_EQ(w.profile->m_buy_food_count, 0);
        EXPECT_EQ(w.profile->m_vip(), 0);
        // The next save replaces the profile but never the kept copy, nor an earlier one.
        w.profile->save();
        // The added space makes the second damaged text differ from the first, so the checks can
        // tell the copies apart. With save1_damaged already taken, the new copy goes to
        // save1_damaged_1.
        w.g.store.set_string("save1", c.text + " ");
        EXPECT_FALSE(w.profile->load());
        EXPECT_EQ(w.g.store.get_string("save1_damaged"), c.text);
        EXPECT_EQ(w.g.store.get_string("save1_damaged_1"), c.text + " ");
    }
}

TEST(profile_document, a_first_run_saves_nothing_until_asked) {
    engine::log::capture log;
    profile_world w;
    w.make_hero();
    EXPECT_EQ(w.profile->m_res.size(), 10u);
    // Making the hero writes nothing; the key appears only with save().
    EXPECT_FALSE(w.g.store.has_key("save1"));
    w.profile->save();
    EXPECT_TRUE(w.g.store.has_key("save1"));
    const std::string text = w.g.store.get_string("save1");
    // rfind with position 0 tests only the start of the text, so this means that it begins with
    // the player element.
    EXPECT_EQ(text.rfind("<player ", 0), 0u) << "no XML declaration";
    EXPECT_NE(text.find("select_fashion=\"1\">"), std::string::npos)
        << "select_fashion is the last attribute";
}

TEST(profile_document, a_taptap_build_keeps_its_profile_under_its_own_key) {
    engine::log::capture log;
    profile_world w("<player level=\"5\" exp=\"0\" res=\"\"/>");
    // Set before make_hero, since the load already picks the key by platform.
    w.data().m_platform = game::e_platform::TapTap;
    w.make_hero();
    EXPECT_EQ(w.hero().m_level, 1) << "the other build's profile is not read";
    w.profile->save();
    EXPECT_TRUE(w.g.store.has_key("save2"));
    // Saving under save2 leaves the other build's text as it was, byte for byte.
    EXPECT_EQ(w.g.store.get_string("save1"), "<player level=\"5\" exp=\"0\" res=\"\"/>");
}

TEST(date_times, one_text_form_reads_back_and_nothing_else_reads) {
    const game::date_time t = game::date_time::from_civil(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(t.to_string(), "2024-02-29 23:59:58");
    EXPECT_EQ(game::date_time::parse(t.to_string()), t);
    // A default date_time is the first second of year 1, and its text reads back to the same
    // value.
    EXPECT_EQ(game::date_time{}.to_string(), "0001-01-01 00:00:00");
    EXPECT_EQ(game::date_time::parse("0001-01-01 00:00:00"), game::date_time{});
    // 2024 is a leap year, so eight hours after the evening of February 29 is March 1.
    EXPECT_EQ(t.add_hours(8).to_string(), "2024-03-01 07:59:58");
    EXPECT_EQ(game::date_time::from_unix(0).to_string(), "1970-01-01 00:00:00");
    // Each text departs from the one form in a single way, such as February 29 in a common year, a
    // month of one digit, hour 24, a space at the end or year 0. Parsing refuses them all and
    // corrects none.
    for (const char* bad :
         {"2023-02-29 00:00:00", "2024-1-01 00:00:00", "2024-01-01T00:00:00", "2024-01-01 24:00:00",
          "2024-01-01 00:00:00 ", "0000-01-01 00:00:00", "", "2024/01/01 00:00:00"})
        EXPECT_FALSE(game::date_time::parse(bad).has_value()) << bad;
}

}  // namespace
