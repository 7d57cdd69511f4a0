/*
 * Checks the character limit of an input field and what follows its text: the shown text, the
 * placeholder and the change listeners.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"

namespace {

struct listener : engine::component {};

TEST(input_field, the_limit_counts_characters_not_bytes) {
    struct limit_case {
        const char* text;
        int limit;
        const char* kept;
    };
    // A limit of 0 means none. Three characters of the Chinese text are nine bytes, so a cut by
    // bytes would keep only the first.
    const limit_case cases[] = {
        {"abcdef", 0, "abcdef"}, {"abcdef", 4, "abcd"}, {"ab", 4, "ab"},
        {"勇者之名", 3, "勇者之"}, {"é1é2", 3, "é1é"},   {"", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::utf8_prefix(c.text, c.limit), c.kept);
    }
}

TEST(input_field, a_lower_limit_cuts_the_text_and_the_shown_text_and_placeholder_follow) {
    engine::world w;
    engine::object& o = w.create_object("field");
    auto& field = o.add_component<engine::input_field>();
    auto& shown = o.create_child("text").add_component<engine::text>();
    auto& hint = o.create_child("hint").add_component<engine::text>();
    field.m_text_component = &shown;
    field.m_placeholder = &hint;
    std::vector<std::string> heard;
    field.on_value_changed().add(w.create_object("l").add_component<listener>(),
                                 [&](const std::string& s) { heard.push_back(s); });
    field.set_text("龙之谷");
    EXPECT_EQ(shown.get_text(), "龙之谷");
    EXPECT_FALSE(hint.owner().active_self());
    // Cuts the present text at once and reports it as a change, hence the "龙之" heard below.
    field.set_character_limit(2);
    field.set_text("");
    // The placeholder's object is active only while the field is empty.
    EXPECT_TRUE(hint.owner().active_self());
    EXPECT_EQ(heard, (std::vector<std::string>{"龙之谷", "龙之", ""}));
}

}  // namespace
