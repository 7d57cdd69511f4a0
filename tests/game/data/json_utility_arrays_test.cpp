/*
 * Checks the round trip between a vector and JSON text, where the array sits under the key "Items"
 * of a wrapper object, and the empty result for text that does not fit.
 */
#include "game/data/json_utility_arrays.h"

#include <gtest/gtest.h>

namespace {

using game::JsonUtilityArrays;

TEST(json_utility_arrays, a_bare_array_goes_through_its_wrapper_both_ways) {
    const std::vector<int> numbers{3, 1, 4};
    const std::string text = JsonUtilityArrays::ToJson(numbers);
    EXPECT_EQ(text, R"({"Items":[3,1,4]})");
    EXPECT_EQ(JsonUtilityArrays::FromJson<int>(text), numbers);
    EXPECT_NE(JsonUtilityArrays::ToJson(numbers, true).find('\n'), std::string::npos);
    EXPECT_EQ(JsonUtilityArrays::FromJson<std::string>(R"({"Items":["a","b"]})"),
              (std::vector<std::string>{"a", "b"}));
}

TEST(json_utility_arrays, malformed_text_is_logged_and_read_as_empty) {
    engine::log::capture log;
    // The last two are well-formed JSON: one holds a string where an int is asked for, the other
    // lacks the wrapper.
    for (const char* text : {"", "{", R"({"Things":[1]})", R"({"Items":["x"]})", "[1,2]"})
        EXPECT_TRUE(JsonUtilityArrays::FromJson<int>(text).empty()) << text;
    EXPECT_TRUE(log.contains("JSON array not read"));
}

}  // namespace
