/*
 * Checks a table that maps words to entries, with a separate table for each entry type. Words
 * enter through a static registration object or through add, and find gives a pointer to the entry
 * or null. A table lasts as long as the process, so tests on the same type share its words.
 */
#include "engine/core/word_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct test_word {
    int meaning = 0;
};

const engine::register_words<test_word> words{{"jump", {1}}, {"duck", {2}}};

TEST(word_table, registered_words_resolve_to_their_entries_and_others_to_null) {
    ASSERT_NE(engine::word_table<test_word>::find("jump"), nullptr);
    EXPECT_EQ(engine::word_table<test_word>::find("jump")->meaning, 1);
    EXPECT_EQ(engine::word_table<test_word>::find("duck")->meaning, 2);
    EXPECT_EQ(engine::word_table<test_word>::find("jum"), nullptr);
    EXPECT_EQ(engine::word_table<test_word>::find("jimp"), nullptr);  // same length and ends as "jump"
    EXPECT_EQ(engine::word_table<test_word>::find("Jump"), nullptr);
    EXPECT_EQ(engine::word_table<test_word>::find(""), nullptr);
}

TEST(word_table, a_word_registered_twice_is_refused_and_the_first_entry_stays) {
    // The refused entry must not overwrite the old one: the meaning stays 1, not 9.
    EXPECT_THROW(engine::word_table<test_word>::add("jump", {9}), std::logic_error);
    EXPECT_EQ(engine::word_table<test_word>::find("jump")->meaning, 1);
}

// A table of its own, so the words it adds reach no other test.
struct growing_word {
    int meaning = 0;
};

TEST(word_table, entries_stay_where_they_are_while_words_are_added) {
    using table = engine::word_table<growing_word>;
    // Looks before adding, because a repeated run in the same process finds the words already
    // there and add would throw.
    const growing_word* first = table::find("first") ? table::find("first") : &table::add("first", {7});
    for (int i = 0; i < 1000; ++i)
        if (!table::find("grown_" + std::to_string(i))) table::add("grown_" + std::to_string(i), {i});
    // Code may hold on to an entry's address, so growth must not move it.
    EXPECT_EQ(table::find("first"), first);
    EXPECT_EQ(first->meaning, 7);
    int seen = 0;
    table::each([&](std::string_view, const growing_word&) { ++seen; });
    EXPECT_EQ(seen, 1001);
}

}  // namespace
