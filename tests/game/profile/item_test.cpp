// Items: the stored element of each kind, the equipment and gem rolls, attribute values, names.
#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "game/profile/xml_fields.h"
#include "profile_world.h"

namespace {

using namespace profile_test;
using game::e_unit_attribute;

class items : public ::testing::Test {
protected:
    // The element an item writes, read back through the factory.
    std::shared_ptr<game::item> round_trip(const game::item& it, std::string* text = nullptr) {
        // Local to the call, so the item handed back must not keep nodes of it: they die with the
        // document on return.
        pugi::xml_document doc;
        pugi::xml_node parent = doc.append_child("items");
        it.save_xml(parent);
        if (text) {
            std::ostringstream out;
            // The raw format adds no indentation or line breaks, so the text can be compared as a
            // single line.
            parent.first_child().print(out, "", pugi::format_raw);
            *text = out.str();
        }
        game::xml_fields fields;
        auto back = w.items->create_item(parent.first_child(), fields);
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros need a function returning
        // void. Callers check the returned item for null themselves.
        EXPECT_FALSE(fields.failed()) << fields.error();
        return back;
    }
    // An item read from one element's text.
    std::shared_ptr<game::item> read(const std::string& element, game::xml_fields& fields) {
        // Loading replaces the previous content of the shared document, so nodes of an earlier
        // read are no longer valid. The caller passes its own fields object to look at the error
        // afterwards.
        doc.load_string(element.c_str());
        return w.items->create_item(doc.first_child(), fields);
    }

    engine::log::capture log;
    profile_world w;
    pugi::xml_document doc;
};

// Floats are written with a point and at least 7 significant digits; the short form of older
// documents still reads (below).
TEST_F(items, each_kind_writes_its_attributes_in_order) {
    w.make_hero();  // gems draw the hero's runes
    // The arguments are star, then level: the expected element has star="2" and level="3".
    auto piece = w.items->create_equip(worn_sword, 2, 3);
    // Replaces the random roll with fixed extras. Attribute and value belong together by index, so
    // both lists need the same length; the attributes are stored as their enum numbers, here 3 and
    // 8.
    piece->m_equip->m_ex_att = {e_unit_attribute::e_physical_attack, e_unit_attribute::e_critica_pe};
    piece->m_equip->m_ex_value = {4.5f, 0.1f};
    piece->m_pos = 4;
    auto gem = w.make(ruby);
    gem->m_stone->m_ex_att = {e_unit_attribute::e_physical_attack, e_unit_attribute::e_critica_pe,
                              e_unit_attribute::e_max_hp};
    // Leading zeros are not significant digits, so 0.015 is written as 0.01500000 while 7.25
    // becomes 7.250000.
    gem->m_stone->m_ex_value = {7.25f, 0.015f, 20.0f};
    gem->m_stone->m_skill_id = 10000101;
    // The gem drew a random rune; pinning it to the first row makes the gune attribute
    // predictable.
    gem->m_stone->m_t_gune = &w.data().m_gunes.front();
    gem->m_new = true;
    auto food = w.make(bread, 3);
    food->m_pos = 9;

    struct element_case {
        std::shared_ptr<game::item> it;
        std::string expected;
    };
    // Taken from the table, so the expected text follows the sample content if its first rune
    // changes.
    const std::string rune = std::to_string(w.data().m_gunes.front().m_id);
    const std::vector<element_case> cases = {
        {piece,
         "<item id=\"5040100\" pos=\"4\" num=\"1\" new=\"False\" level=\"3\" star=\"2\" identify=\"True\" "
         "resonance=\"False\" type=\"3|8|\" value=\"4.500000|0.1000000|\"/>"},
        {gem, "<item id=\"6000100\" pos=\"0\" num=\"1\" new=\"True\" gune=\"" + rune +
                  "\" skill=\"10000101\" type=\"3|8|1|\" value=\"7.250000|0.01500000|20.00000|\" icon=\"icon/stone/red\" "
                  "slot=\"1\"/>"},
        {food, "<item id=\"2100100\" pos=\"9\" num=\"3\" new=\"False\"/>"},
    };
    for (const auto& c : cases) {
        std::string text;
        auto back = round_trip(*c.it, &text);
        EXPECT_EQ(text, c.expected);
        ASSERT_NE(back, nullptr);
        std::string again;
        // Writing the read-back item once more exposes an attribute that is saved but not loaded:
        // the first text would still be right, the second would not.
        round_trip(*back, &again);
        EXPECT_EQ(again, c.expected) << "reads back to the same element";
    }
}

TEST_F(items, stored_equipment_reads_identified_out_of_resonance_and_not_new) {
    game::xml_fields fields;
    // The element says identify="False" and still reads as identified. It leaves out new,
    // resonance and gune, which read as false, false and no rune, and a count of 0 is accepted as
    // it stands.
    auto piece = read(
        "<item id=\"5040100\" pos=\"4\" num=\"0\" level=\"7\" star=\"1\" identify=\"False\" type=\"\" "
        "value=\"\"/>",
        fields);
    ASSERT_NE(piece, nullptr) << fields.error();
    EXPECT_TRUE(piece->is_identify());
    EXPECT_FALSE(piece->m_equip->m_resonance);
    EXPECT_FALSE(piece->m_new);
    EXPECT_EQ(piece->m_num, 0);
    EXPECT_EQ(piece->m_equip->m_real_level, 7);
    EXPECT_TRUE(piece->m_equip->m_ex_att.empty());
    EXPECT_EQ(piece->m_equip->m_t_gune, nullptr);
}

TEST_F(items, a_damaged_element_names_its_attribute_and_an_unknown_id_is_skipped) {
    // Each element carries one defect, so the cause is unambiguous. List entries are counted from
    // 0: against the types "3|8|" the values "1|" have entry 0 but lack entry 1. "nan" is refused
    // although common float parsers accept it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<item pos=\"1\" num=\"1\"/>", "element 'item' attribute 'id': missing"},
        {"<item id=\"2100100\" pos=\"x\" num=\"1\"/>", "attribute 'pos': 'x' is not a 32-bit number"},
        {"<item id=\"2100100\" pos=\"7\" num=\"1\" new=\"yes\"/>",
         "attribute 'new': 'yes' is not True or False"},
        {"<item id=\"5040100\" pos=\"4\" num=\"1\" star=\"0\" identify=\"True\" type=\"\" value=\"\"/>",
         "attribute 'level': missing"},
        {"<item id=\"5040100\" pos=\"4\" num=\"1\" level=\"1\" star=\"0\" identify=\"True\" type=\"3|8|\" "
         "value=\"1|\"/>",
         "attribute 'value': entry 1 is missing"},
        {"<item id=\"5040100\" pos=\"4\" num=\"1\" level=\"1\" star=\"0\" identify=\"True\" type=\"3|\" "
         "value=\"nan|\"/>",
         "attribute 'value': entry 0"},
        {"<item id=\"6000100\" pos=\"8\" num=\"1\" gune=\"1\" type=\"\" value=\"\" icon=\"a\" slot=\"1\"/>",
         "attribute 'skill': missing"},
    };
    for (const auto& [element, cause] : cases) {
        // A new object for each element, so that an error can come only from the element just
        // read.
        game::xml_fields fields;
        EXPECT_EQ(read(element, fields), nullptr) << element;
        EXPECT_NE(fields.error().find(cause), std::string::npos) << fields.error();
    }
    game::xml_fields fields;
    // Null alone does not tell damage from an unknown id. Here failed() stays false, so a caller
    // can pass over the item and go on with the rest.
    EXPECT_EQ(read("<item id=\"424242\" pos=\"7\" num=\"1\"/>", fields), nullptr);
    EXPECT_FALSE(fields.failed());
    EXPECT_TRUE(log.contains("item 424242 has no item row"));
}

// A weapon of a quality whose physical attack base is 10, slot factor 1.5, enhance factor 1.2
// (level 2) and star factor 1.1 (star 1), with one extra physical attack of 5.
TEST_F(items, an_attribute_is_base_times_slot_enhance_and_star_factors_plus_the_extras) {
    auto& data = w.data();
    game::s_t_item_quality q;
    // A single number is a fixed count of extras, here none; the extras under test are set by hand
    // below.
    q.m_ex_att_num = {0};
    q.m_att = {e_unit_attribute::e_physical_attack};
    q.m_base_value = {10};
    data.m_item_quality.put(9, q);
    data.m_slot_att[3].m_value[e_unit_attribute::e_physical_attack] = 1.5f;
    game::s_t_item row = *data.get_t_item(worn_sword);
    row.m_id = 9004;
    row.m_quality = 9;
    // The quality and item rows are both in place before make(9004), which looks the new id up.
    data.m_items.put(row.m_id, row);
    auto piece = w.make(9004);
    piece->m_equip->m_ex_att = {e_unit_attribute::e_physical_attack, e_unit_attribute::e_max_hp};
    piece->m_equip->m_ex_value = {5, 40};
    // 10 * 1.5 * 1.2 * 1.1 is 19.8, and the extra 5 is added after the factors, giving 24.8. Were
    // the extra scaled too, the result would be 29.7.
    EXPECT_NEAR(piece->m_equip->get_att(e_unit_attribute::e_physical_attack, 2, 1), 24.8f, 1e-4f);
    // The quality row has no base for this attribute, so the factors have nothing to act on.
    EXPECT_FLOAT_EQ(piece->m_equip->get_att(e_unit_attribute::e_max_hp, 2, 1), 40.0f) << "extras only";
    // 0, 0: the piece's own level and star (level 2, star 1 here).
    piece->m_equip->m_real_level = 2;
    piece->m_equip->m_star = 1;
    EXPECT_NEAR(piece->m_equip->get_att(e_unit_attribute::e_physical_attack, 0, 0), 24.8f, 1e-4f);
    // A level with no enhance row is logged and adds no base part.
    EXPECT_FLOAT_EQ(piece->m_equip->get_att(e_unit_attribute::e_physical_attack, 99, 1), 5.0f);
    EXPECT_TRUE(log.contains("has no enhance row 99"));
}

TEST_F(items, the_extra_count_follows_the_weights_and_never_exceeds_the_candidates) {
    auto& data = w.data();
    // Read as pairs of count and weight: one extra with weight 3, two extras with weight 1, hence
    // 3/4 and 1/4.
    data.m_item_quality.find(2)->m_ex_att_num = {1, 3, 2, 1};
    std::map<std::size_t, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[w.make(5040200)->m_equip->m_ex_att.size()];
    // Checked before the lookups below, since operator[] on a map inserts a missing key and would
    // change the size.
    EXPECT_EQ(counts.size(), 2u);
    // The standard deviation over 4000 rolls is about 0.007, so 0.03 leaves a margin of four.
    EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.03);
    EXPECT_NEAR(counts[2] / 4000.0, 0.25, 0.03);

    // Weapons of quality 2 have four candidate rows (slot mask '1' at index 4).
    data.m_item_quality.find(2)->m_ex_att_num = {6};
    auto piece = w.make(5040200);
    ASSERT_EQ(piece->m_equip->m_ex_att.size(), 4u);
    // Four entries in the vector and four different ones in the set together prove that nothing
    // was drawn twice.
    std::set<e_unit_attribute> drawn(piece->m_equip->m_ex_att.begin(), piece->m_equip->m_ex_att.end());
    EXPECT_EQ(drawn, (std::set<e_unit_attribute>{
                         e_unit_attribute::e_critice_value, e_unit_attribute::e_critica_pe,
                         e_unit_attribute::e_attack_speed, e_unit_attribute::e_physical_attack_pe}));
    for (std::size_t i = 0; i < 4; ++i) {
        const float v = piece->m_equip->m_ex_value[i];
        EXPECT_GT(v, 0.0f);
        EXPECT_LE(v, 0.2f);
    }
}

TEST_F(items, quality_zero_rolls_nothing_even_with_a_rune_named) {
    auto& data = w.data();
    game::s_t_item row = *data.get_t_item(worn_sword);
    row.m_id = 9005;
    row.m_quality = 0;
    // A rune id that does exist, so the missing rune below is due to quality 0 and not to a failed
    // lookup.
    row.m_gune = data.m_gunes.front().m_id;
    data.m_items.put(row.m_id, row);
    auto piece = w.make(9005);
    EXPECT_TRUE(piece->m_equip->m_ex_att.empty());
    EXPECT_EQ(piece->m_equip->m_t_gune, nullptr);
    EXPECT_EQ(piece->m_equip->m_real_level, 1);
    EXPECT_EQ(piece->m_equip->m_star, 0);
}

TEST_F(items, a_gem_takes_a_random_first_kind_row_when_none_has_its_slot) {
    w.make_hero();
    auto& data = w.data();
    // No gem row has slot 9, which forces the fallback to a random row.
    data.m_items.find(ruby)->m_values = {"9"};
    std::set<std::int32_t> slots;
    for (int i = 0; i < 50; ++i) {
        auto gem = w.make(ruby);
        slots.insert(gem->m_stone->m_slot);
        EXPECT_EQ(gem->m_stone->m_ex_att.size(), 3u);
        EXPECT_NE(gem->m_stone->m_t_gune, nullptr);
        EXPECT_NE(gem->m_stone->m_skill_id, 0);
    }
    // Both slots have to turn up within the 50 gems: a fallback stuck on one row would leave a
    // single entry.
    EXPECT_EQ(slots, (std::set<std::int32_t>{1, 2}));
    data.m_items.find(ruby)->m_values = {"5"};
    auto sapphire = w.make(ruby);
    EXPECT_EQ(sapphire->m_stone->m_slot, 2) << "the kind-1 row of slot 5";
    // The name is three parts joined with nothing between them.
    EXPECT_EQ(sapphire->m_stone->m_name, "Keen facetLife glowSapphire core");
}

TEST_F(items, a_gem_rolled_before_the_hero_has_runes_or_skills_gets_none) {
    // make_hero is left out on purpose and the skills are cleared, so both the rune draw and the
    // skill draw come up empty.
    w.data().m_player_skills.clear();
    auto gem = w.make(ruby);
    EXPECT_EQ(gem->m_stone->m_t_gune, nullptr);
    EXPECT_EQ(gem->m_stone->m_skill_id, 0);
    EXPECT_TRUE(log.contains("rolled without hero runes"));
    EXPECT_TRUE(log.contains("rolled with no player skills"));
    std::string text;
    // Reading back matters as well as writing: round_trip reports an error if the stored zeros
    // were refused as ids.
    round_trip(*gem, &text);
    EXPECT_NE(text.find("gune=\"0\" skill=\"0\""), std::string::npos) << text;
}

TEST_F(items, names_colours_and_identification) {
    w.make_hero();
    auto& data = w.data();
    game::s_t_item potion = *data.get_t_item(bread);
    potion.m_id = 9006;
    potion.m_identify = 0;
    potion.m_identify_id = 77;
    potion.m_name = "Healing draught";
    potion.m_original_name = "Murky flask";
    data.m_items.put(potion.m_id, potion);
    auto flask = w.make(9006);
    EXPECT_EQ(flask->m_name(), "Murky flask");
    // The name follows what the profile knows at the time of the call: the same flask object
    // changes its name once id 77 is learned.
    w.profile->add_identify(flask);
    EXPECT_EQ(flask->m_name(), "Healing draught");
    EXPECT_EQ(w.make(worn_helm)->m_name(), data.get_t_item(worn_helm)->m_name)
        << "other kinds show their name";

    EXPECT_EQ(w.make(golden_sword)->get_quality_color(),
              data.get_t_color("item_quality_color_4")->get_color());
    EXPECT_FALSE(log.contains("no colour row"));
}

TEST_F(items, a_gems_flying_icon_is_built_from_its_slot_and_skill_icon) {
    w.make_hero();
    auto gem = w.make(ruby);
    // The gem is given just the address of this local, so it must outlive the get_fly_icon calls,
    // and a change to its icon shows in the next one.
    game::s_t_skill skill;
    skill.m_icon = "ui/icon/skill/fire_burst";
    gem->m_stone->m_t_skill = &skill;
    EXPECT_EQ(gem->get_fly_icon(), "ui/icon/stone/stone_1_fire_burst");
    skill.m_icon = "icon/short";
    // A path too short to hold the skill's part leaves that part out; the result then ends right
    // after the slot number.
    EXPECT_EQ(gem->get_fly_icon(), "ui/icon/stone/stone_1_");
    EXPECT_EQ(w.make(bread)->get_fly_icon(), w.data().get_t_item(bread)->m_icon);
}

TEST_F(items, create_equip_refuses_what_is_not_equipment) {
    EXPECT_EQ(w.items->create_equip(bread, 0, 1), nullptr);
    EXPECT_TRUE(log.contains("不是装备！"));
    // Star 0 and level 1 are kept as given, and the extras are rolled all the same.
    auto sword = w.items->create_equip(arcane_sword, 0, 1);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->m_equip->m_star, 0);
    EXPECT_EQ(sword->m_equip->m_real_level, 1);
    EXPECT_FALSE(sword->m_equip->m_ex_att.empty()) << "rolled extras";
}

}  // namespace
