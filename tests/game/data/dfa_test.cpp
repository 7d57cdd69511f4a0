#include "game/data/dfa.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/world.h"
#include "game/data/game_data.h"

namespace {

using game::DFA;

DFA filter_of(const std::vector<std::string>& words) {
    DFA filter;
    for (const auto& w : words) filter.add_keyword(w);
    filter.rebuild_dfa();
    return filter;
}

struct mask_case {
    std::vector<std::string> words;
    std::string text;
    std::string masked;
};

TEST(prohibited_word_filter, masking_replaces_found_words_with_three_asterisks) {
    const std::vector<mask_case> cases = {
        {{"ab", "b"}, "xab", "x***"},
        // abc is found at the third character, every remaining bc afterwards.
        {{"abc", "bc"}, "abcbc", "******"},
        // every occurrence of a found word goes at once
        {{"ab"}, "ab ab", "*** ***"},
        // a long word still becomes three asterisks, so the text gets shorter
        {{"abcd"}, "xabcdy", "x***y"},
        // a shorter word found first is masked before the longer one is reached
        {{"a", "ab"}, "ab", "***b"},
        {{"坏蛋"}, "你是坏蛋吗", "你是***吗"},
        {{"坏蛋"}, "坏人", "坏人"},
        {{"Ab"}, "ab", "ab"},
        {{}, "anything", "anything"},
        {{"ab"}, "", ""},
    };
    for (const auto& c : cases) {
        DFA filter = filter_of(c.words);
        EXPECT_EQ(filter.search(c.text), c.masked) << "text: " << c.text;
    }
}

struct name_case {
    std::string name;
    bool illegal;
};

TEST(prohibited_word_filter, name_test_rejects_other_characters_and_hidden_words) {
    DFA filter = filter_of({"坏蛋", "bad"});
    const std::vector<name_case> cases = {
        {"", false},
        {"Hero123", false},
        {"好人", false},
        {"勇者7", false},
        {"my hero", true},
        {"a-b", true},
        {"勇者！", true},
        {"\xF0\x9F\x98\x80", true},  // outside the basic plane
        {"\xFF", true},              // not UTF-8
        {"坏蛋", true},
        {"坏12蛋", true},
        {"x坏Y蛋z", true},
        // letters and digits are taken out before the search, so ASCII words never match
        {"bad", false},
    };
    for (const auto& c : cases) EXPECT_EQ(filter.fei_fa(c.name), c.illegal) << "name: " << c.name;
}

TEST(prohibited_word_filter, deleting_a_word_rebuilds_but_adding_waits_for_a_rebuild) {
    DFA filter = filter_of({"ab", "cd"});
    filter.delete_keyword("cd");
    EXPECT_EQ(filter.search("abcd"), "***cd");
    filter.delete_keyword("zz");
    EXPECT_EQ(filter.search("abcd"), "***cd");

    filter.add_keyword("cd");
    EXPECT_EQ(filter.search("abcd"), "***cd");
    filter.rebuild_dfa();
    EXPECT_EQ(filter.search("abcd"), "******");
}

TEST(prohibited_word_filter, the_world_filter_takes_its_words_from_the_loaded_table) {
    engine::world w;
    w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
    DFA& filter = DFA::get_dfa();
    EXPECT_EQ(filter.init(), -1);  // no tables yet: nothing to build from
    EXPECT_EQ(filter.search("你是坏蛋"), "你是坏蛋");

    std::string error;
    ASSERT_TRUE(game::game_data::instance().load_txt(error)) << error;
    EXPECT_EQ(filter.init(), 0);
    EXPECT_EQ(filter.search("你是坏蛋"), "你是***");
    EXPECT_TRUE(filter.fei_fa("大坏1蛋"));
    EXPECT_EQ(&DFA::get_dfa(), &filter);
}

}  // namespace
