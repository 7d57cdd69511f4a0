// Unit descriptions checked when they are read: every command word resolved against the words'
// table, every number finite and in range for its field, problems named by file and line.
#include "game/units/core/unit_description_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "game/data/content_check.h"
#include "game/units/core/unit_description.h"

namespace {

// One faulty description with the single message it must produce. The message is compared as a
// whole, so any change to the wording, the quoting or the line number breaks the row.
struct bad_description {
    const char* what;  // the test's name
    const char* body;  // the elements inside <unit>, from line 2
    const char* problem;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failure output;
// without it, the struct would be printed as raw bytes.
void PrintTo(const bad_description& c, std::ostream* os) { *os << c.what; }

class bad_descriptions : public ::testing::TestWithParam<bad_description> {};

TEST_P(bad_descriptions, are_reported_with_file_line_and_attribute) {
    const std::string text = std::string("<unit>\n") + GetParam().body + "\n</unit>\n";
    const std::vector<std::string> problems = game::check_unit_description("xml/unit/x.xml", text);
    // Exactly one problem is required, so a fault that also sets off a second message fails. The
    // assertion also protects the index on the next line.
    ASSERT_EQ(problems.size(), 1u) << text;
    EXPECT_EQ(problems[0], GetParam().problem);
}

// Each row holds one fault. Limits are tested by value: 2147483648 is one more than a 32-bit
// signed integer can hold, and 1e39 is beyond the largest float (about 3.4e38). The words `inf`
// and `nan` are rejected although standard float parsing accepts them. In state commands the
// operands have no names of their own, so in `rot_speed,fast` the text after the comma is reported
// as `v0`.
const bad_description bad_cases[] = {
    {"misspelt_word", R"(<actions name="a"><atcion type="amin" name="idle" time="0"/></actions>)",
     "xml/unit/x.xml:2: <atcion>: unknown command word 'amin'"},
    {"misspelt_word_without_time", R"(<actions name="a">
<atcion type="note"/></actions>)",
     "xml/unit/x.xml:3: <atcion>: unknown command word 'note'"},
    {"value_not_a_number", R"(<actions name="a"><atcion type="shield" v0="thick" time="0"/></actions>)",
     "xml/unit/x.xml:2: <atcion>: attribute 'v0' is not a number: 'thick'"},
    {"value_infinite", R"(<actions name="a"><atcion type="skill_lock" v0="inf" time="0"/></actions>)",
     "xml/unit/x.xml:2: <atcion>: attribute 'v0' is not a number: 'inf'"},
    {"value_nan", R"(<actions name="a"><atcion type="hit_pause" v0="nan" time="0"/></actions>)",
     "xml/unit/x.xml:2: <atcion>: attribute 'v0' is not a number: 'nan'"},
    // Read as the command reads it when it runs: untrimmed.
    {"value_with_a_space", R"(<actions name="a"><atcion type="skill_lock" v0=" 1" time="0"/></actions>)",
     "xml/unit/x.xml:2: <atcion>: attribute 'v0' is not a number: ' 1'"},
    {"value_beyond_a_float", R"(<actions name="a"><atcion type="charge" v0="1e39" time="0"/></actions>)",
     "xml/unit/x.xml:2: <atcion>: attribute 'v0' is not a number: '1e39'"},
    {"whole_written_as_a_decimal",
     R"(<actions name="a"><atcion type="set_animator_int" v0="n" v1="1e30" time="0"/></actions>)",
     "xml/unit/x.xml:2: <atcion>: attribute 'v1' is not a whole number: '1e30'"},
    {"whole_beyond_an_int",
     R"(<actions name="a"><atcion type="add_uav" v0="2147483648" time="0"/></actions>)",
     "xml/unit/x.xml:2: <atcion>: attribute 'v0' is not a whole number: '2147483648'"},
    {"scatter_grid_too_large",
     R"(<actions name="a"><atcion type="copy_objext_random_pos" v0="e" v1="3" v2="100000" v3="0" v4="1" time="0"/></actions>)",
     "xml/unit/x.xml:2: <atcion>: attribute 'v2' is out of range -2147483648 to 32: '100000'"},
    {"named_number_infinite",
     R"(<actions name="a"><atcion type="skill_cannon" name="shell" speed="inf" time="0"/></actions>)",
     "xml/unit/x.xml:2: <atcion>: attribute 'speed' is not a number: 'inf'"},
    {"named_whole_not_whole",
     R"(<actions name="a"><atcion type="entity_bone" name="e" bone="b" remove_time="1" follow="yes" time="0"/></actions>)",
     "xml/unit/x.xml:2: <atcion>: attribute 'follow' is not a whole number: 'yes'"},
    {"named_operand_missing", R"(<actions name="a"><atcion type="anim" time="0"/></actions>)",
     "xml/unit/x.xml:2: <atcion>: missing attribute 'name'"},
    {"command_time_nan", R"(<actions name="a"><atcion type="super_armor" time="nan"/></actions>)",
     "xml/unit/x.xml:2: <atcion>: attribute 'time' is not a number: 'nan'"},
    {"set_speed_infinite", R"(<actions name="a" speed="-inf"/>)",
     "xml/unit/x.xml:2: <actions>: attribute 'speed' is not a number: '-inf'"},
    {"set_weight_beyond_an_int", R"(<actions name="a" probability="1e30"/>)",
     "xml/unit/x.xml:2: <actions>: attribute 'probability' is not a whole number: '1e30'"},
    {"skill_cooldown_infinite",
     R"(<skill id="1" min_hp="0" max_hp="1" min_dis="0" max_dis="2" cd="inf" time="1" action="a"/>)",
     "xml/unit/x.xml:2: <skill>: attribute 'cd' is not a number: 'inf'"},
    {"socket_position_nan", R"(<add_sockets name="hand" pos="0,nan,1"/>)",
     "xml/unit/x.xml:2: <add_sockets>: attribute 'pos' is not three numbers x,y,z: '0,nan,1'"},
    {"state_command_misspelt",
     R"(<animator_actions name="s"><enters><atcion value="supr_armor"/></enters></animator_actions>)",
     "xml/unit/x.xml:2: <atcion>: unknown command word 'supr_armor'"},
    {"state_command_bad_number",
     R"(<animator_actions name="s"><times><atcion value="0.5|rot_speed,fast"/></times></animator_actions>)",
     "xml/unit/x.xml:2: <atcion>: attribute 'v0' is not a number: 'fast'"},
    {"state_command_without_its_time",
     R"(<animator_actions name="s"><times><atcion value="rot_speed,2"/></times></animator_actions>)",
     "xml/unit/x.xml:2: <atcion>: attribute 'value' is not 'time|command': 'rot_speed,2'"},
    {"part_with_an_empty_slot", R"(<part name="p"><mesh bone="" type="" part="m" pack="x"/></part>)",
     "xml/unit/x.xml:2: <mesh> has an empty 'type'"},
    {"skinned_part_without_its_mesh_path", R"(<part name="p"><mesh bone="" type="body" pack="x"/></part>)",
     "xml/unit/x.xml:2: <mesh> has no 'part'"},
    {"cloth_piece_without_its_template", R"(<part name="p"><drape type="cape">
<sub bone=""/></drape></part>)",
     "xml/unit/x.xml:3: <sub> has no 'pack'"},
};

// The name of each row becomes part of the test's name, so `what` must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(unit_description, bad_descriptions, ::testing::ValuesIn(bad_cases),
                         [](const ::testing::TestParamInfo<bad_description>& info) {
                             return info.param.what;
                         });

TEST(unit_description_check, a_root_number_out_of_range_is_reported) {
    const auto problems = game::check_unit_description("xml/unit/x.xml", "<unit radius=\"inf\"/>");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "xml/unit/x.xml:1: <unit>: attribute 'radius' is not a number: 'inf'");
}

TEST(unit_description_check, every_unknown_word_is_reported_and_a_malformed_element_ends_the_check) {
    const auto problems = game::check_unit_description("x", R"(<unit>
<actions name="a"><atcion type="amin" time="0"/><atcion type="sheild" v0="1" time="0"/></actions>
<actions name="b"><atcion type="shield" v0="x" time="0"/></actions>
<actions name="c"><atcion type="amin" time="0"/></actions>
</unit>)");
    // The whole list is compared, so the order of the reports, which follows the text, is part of
    // the rule.
    EXPECT_EQ(problems, (std::vector<std::string>{"x:2: <atcion>: unknown command word 'amin'",
                                                  "x:2: <atcion>: unknown command word 'sheild'",
                                                  "x:3: <atcion>: attribute 'v0' is not a number: 'x'"}));
}

// The elements leave out `loop`, `follow` and the delay of `timer_start` in turn, and none of
// these is a problem. The scatter command uses 32 for `v2`, the highest value allowed, which shows
// that the limit itself is included.
TEST(unit_description_check, optional_and_defaulted_operands_may_be_left_out) {
    EXPECT_TRUE(game::check_unit_description("x", R"(<unit>
<actions name="a">
  <atcion type="sound" sound="s" time="0"/>
  <atcion type="sound" sound="s" loop="2" time="0"/>
  <atcion type="entity_bone" name="e" bone="b" remove_time="1" time="0"/>
  <atcion type="timer_start" time="0"/>
  <atcion type="copy_objext_random_pos" v0="e" v1="3" v2="32" v3="0" v4="1" time="0"/>
</actions>
</unit>)")
                    .empty());
}

// Operands are sorted by kind into three lists: names go to `m_string`, decimals to `m_floats` and
// whole numbers to `m_ints`. A left-out `follow` is filled in as 1, while a left-out `loop` adds
// nothing, so code that reads the list must check its size before it uses an index.
TEST(unit_description_check, named_operands_take_their_defaults_and_optional_ones_stay_absent) {
    pugi::xml_document doc;
    const std::string text = R"(<actions name="a">
  <atcion type="entity_bone" name="e" bone="b" remove_time="1.5" time="0"/>
  <atcion type="entity_bone" name="e" bone="b" remove_time="1.5" follow="0" time="0"/>
  <atcion type="sound" sound="s" time="0"/>
  <atcion type="sound" sound="s" loop="2" time="0"/>
</actions>)";
    ASSERT_TRUE(doc.load_string(text.c_str()));
    // The same text is given both as the parsed element and as the source.
    const game::s_action_set set =
        game::read_action_set(doc.child("actions"), false, game::description_source{"x", text});
    // The checks below use fixed positions, so the number of actions has to be certain first.
    ASSERT_EQ(set.m_actions.size(), 4u);
    EXPECT_EQ(set.m_actions[0].m_string, (std::vector<std::string>{"e", "b"}));
    EXPECT_EQ(set.m_actions[0].m_floats, (std::vector<float>{1.5f}));
    EXPECT_EQ(set.m_actions[0].m_ints, (std::vector<std::int32_t>{1}));
    // An explicit 0 must survive and not be mistaken for a missing value, which would become 1.
    EXPECT_EQ(set.m_actions[1].m_ints, (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(set.m_actions[2].m_floats.empty());
    EXPECT_EQ(set.m_actions[3].m_floats, (std::vector<float>{2.0f}));
    // Every action must come out of reading with its command word already resolved; the type is
    // printed to show which one was not.
    for (const auto& a : set.m_actions) EXPECT_NE(a.m_word, nullptr) << a.m_type;
}

TEST(unit_description_check, the_sample_descriptions_are_sound) {
    engine::asset_db assets;
    assets.set_builtin_root(DELVE_CONTENT_DIR);
    // Comparing with an empty list, instead of asking whether the result is empty, makes a failure
    // print the problems found.
    EXPECT_EQ(game::check_unit_descriptions(assets), std::vector<std::string>{});
}

// The fault is planted in a copy of the real content, so the original folder is never changed and
// the new file is the only difference between this content and the sample set.
TEST(unit_description_check, the_content_check_fails_on_a_misspelt_word_naming_its_file_and_line) {
    const std::filesystem::path copy = std::filesystem::path(::testing::TempDir()) / "misspelt_word_content";
    // Leftovers of an earlier run must go first, because a recursive copy without an overwrite
    // option fails on files that already exist.
    std::filesystem::remove_all(copy);
    std::filesystem::copy(DELVE_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the check reads it. The bad element is on the third line of the text, as the expected
    // message says.
    std::ofstream(copy / "xml/unit/misspelt.xml") << "<unit>\n  <actions name=\"idle\">\n"
                                                     "    <atcion type=\"amin\" name=\"idle\" time=\"0\"/>\n"
                                                     "  </actions>\n</unit>\n";
    engine::asset_db assets;
    assets.set_builtin_root(copy);
    std::string problem;
    // The full content check returns a flag and one message, unlike the description check, which
    // returns a list.
    EXPECT_FALSE(game::check_content(assets, problem));
    EXPECT_EQ(problem, "xml/unit/misspelt.xml:3: <atcion>: unknown command word 'amin'");
    // The checks above do not end the test when they fail, so this cleanup is reached in that case
    // too.
    std::filesystem::remove_all(copy);
}

}  // namespace
