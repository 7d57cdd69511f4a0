/*
 * Checks how game_data picks a language from the system locale, merges the config language tables,
 * fills in arguments and finds a language's textures. language_world writes small tables into
 * temporary folders, and loaded() sets the locale and loads them. Spaces in config texts come back
 * as no-break spaces, while update texts, arguments and missing ids keep plain ones, so the
 * expected strings differ in which space they use.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/data/game_data.h"
#include "pack_fixture.h"

namespace {

using game::e_language;
using game::game_data;

// U+00A0 in UTF-8. It is joined with + because a hex escape swallows the hex digits that follow
// it: written in one literal, the "bad" of a later test would be read as part of the escape.
const std::string nbsp = "\xC2\xA0";

// Built-in texts only (no shipped folder), with the three config tables and the update table.
struct language_world : pack_folders {
    language_world() {
        w.service<engine::application>().set_streaming_assets_path("");
        write_builtin("config/t_lang.txt",
                      "id,cn,en,ft\n"
                      "greet,你好 {0},Hello {0},你好 {0}\n"
                      "both,旧,old,舊\n"
                      "two,{1}{0},{1}/{0},{1}{0}\n"
                      "three,{0}{1}{2},{0}-{1}-{2},{0}{1}{2}\n");
        // The first row leaves its brace open on purpose, to serve as a malformed format; in the
        // second, doubled braces stand for literal ones.
        write_builtin("config/t_lang_code.txt",
                      "id,cn,en,ft\nbrace,坏{,bad {0,壞{\nliteral,{{x}},{{x}} {0},{{x}}\n");
        // Reuses the id "both" from t_lang, so the tests can see which table wins.
        write_builtin("config/t_localization.txt", "id,cn,en,ft\nboth,新,new words,新\n");
        write_builtin("update/t_lang_update.txt", "id,cn,en,ft\nupd,更新 中,two words,更新 中\n");
        write_builtin("version/version.xml", version_xml("1.0.0"));
    }
    // The locale has to be set before load(), which chooses the language from it. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    game_data& loaded(const std::string& locale) {
        w.service<engine::application>().set_system_locale(locale);
        std::string error;
        EXPECT_TRUE(data().load(error)) << error;
        EXPECT_TRUE(data().load_language_texts(error)) << error;
        return data();
    }
};

// Region or script decides between the two Chinese forms, with "_" or "-" as separator and an
// encoding suffix making no difference. A bare "zh" says neither and gets English, like the other
// locales here.
TEST(language, system_locale_chooses_the_language) {
    const std::pair<const char*, e_language> cases[] = {
        {"zh_CN.UTF-8", e_language::Simplified},
        {"zh_SG", e_language::Simplified},
        {"zh-Hans", e_language::Simplified},
        {"zh_TW.UTF-8", e_language::Tranditional},
        {"zh_HK", e_language::Tranditional},
        {"zh_Hant_MO", e_language::Tranditional},
        {"zh", e_language::English},
        {"zh.UTF-8", e_language::English},
        {"en_US.UTF-8", e_language::English},
        {"fr_FR", e_language::English},
        {"C", e_language::English},
        {"", e_language::English},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(game::language_of_locale(locale), language) << locale;
}

TEST(language, load_picks_the_language_from_the_locale_and_logs_it) {
    language_world f;
    engine::log::capture logs;
    EXPECT_EQ(f.loaded("zh_TW.UTF-8").m_language, e_language::Tranditional);
    EXPECT_TRUE(logs.contains("language: Tranditional (system locale 'zh_TW.UTF-8')"));
    EXPECT_EQ(f.data().get_t_language("both"), "新");
}

TEST(language, texts_format_up_to_three_arguments) {
    language_world f;
    auto& data = f.loaded("en_US");
    // Without arguments the text is not formatted at all, so the placeholder stays visible.
    EXPECT_EQ(data.get_t_language("greet"), "Hello" + nbsp + "{0}");
    EXPECT_EQ(data.get_t_language("greet", "brave knight"),
              "Hello" + nbsp + "brave knight");  // arguments keep spaces
    // The English text is "{1}/{0}": arguments go by number, not by order of appearance, so 2.5
    // comes before 1.
    EXPECT_EQ(data.get_t_language("two", 1, 2.5f), "2.5/1");
    EXPECT_EQ(data.get_t_language("three", 1, 2.5f, std::string("x")), "1-2.5-x");
    EXPECT_EQ(data.get_t_language("literal", 7), "{x}" + nbsp + "7");
}

TEST(language, float_arguments_print_in_their_own_shortest_form) {
    language_world f;
    auto& data = f.loaded("en_US");
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.1f, "0.1"}, {9.99f, "9.99"}, {0.3f, "0.3"}, {1.0f / 3.0f, "0.33333334"}, {6.0f, "6"}};
    // No table has this id, so the id itself is the format and the plain space in it stays.
    for (const auto& c : cases)
        EXPECT_EQ(data.get_t_language("missing {0}", c.value), std::string("missing ") + c.text);
    EXPECT_EQ(data.get_t_language("missing {0}", 0.1), "missing 0.1");  // a double keeps its own form too
}

TEST(language, missing_id_gives_the_id_itself) {
    language_world f;
    auto& data = f.loaded("en_US");
    EXPECT_EQ(data.get_t_language("no such id"), "no such id");
    EXPECT_EQ(data.get_t_language("missing {0}", 5), "missing 5");
    EXPECT_EQ(data.get_t_language_update("absent"), "absent");
}

// "both" is "old" in t_lang and "new words" in t_localization. The config tables share one map,
// and the table loaded later overwrites the entry.
TEST(language, later_table_replaces_an_earlier_text) {
    language_world f;
    EXPECT_EQ(f.loaded("en_US").get_t_language("both"), "new" + nbsp + "words");
}

TEST(language, update_texts_keep_their_spaces) {
    language_world f;
    auto& data = f.loaded("zh_CN");
    EXPECT_EQ(data.get_t_language_update("upd"), "更新 中");
    // Update texts have their own getter and stay out of the shared map.
    EXPECT_EQ(data.m_languages_s.count("upd"), 0u);
}

TEST(language, malformed_format_returns_the_text_and_logs) {
    language_world f;
    auto& data = f.loaded("en_US");
    engine::log::capture logs;
    EXPECT_EQ(data.get_t_language("brace", 3), "bad" + nbsp + "{0");
    // One argument cannot fill {1} and {2}, so the whole text comes back untouched, not partly
    // filled.
    EXPECT_EQ(data.get_t_language("three", 1), "{0}-{1}-{2}");
    EXPECT_TRUE(logs.contains("language text brace is not a valid format: bad" + nbsp + "{0"));
}

// The header line is stored like any other row: under the id "id", its English column reads "en".
TEST(language, header_row_is_an_entry_too) {
    language_world f;
    EXPECT_EQ(f.loaded("en_US").get_t_language("id"), "en");
}

TEST(language, short_language_row_fails_the_table_with_its_place) {
    language_world f;
    f.write_builtin("config/t_lang_code.txt", "id,cn,en,ft\nshort,a,b\n");
    std::string error;
    EXPECT_FALSE(f.data().load_txt(error));
    EXPECT_EQ(error, "config/t_lang_code row 1 column 3 (line 2): the row has only 3 cells");
}

TEST(language, texture_is_looked_up_by_file_name_in_the_language_folder) {
    language_world f;
    f.write_builtin("ui/image/en/banner.png", "en png");
    f.write_builtin("ui/image/cn/banner.png", "cn png");
    f.write_builtin("ui/image/en/notes.txt", "not a texture");
    auto& data = f.loaded("en_GB");
    // Only the last part of the path counts, with backslashes accepted. The "cn" folder in it is
    // ignored, and the English picture is returned.
    auto texture = data.get_language_texture("ui\\image\\cn\\banner");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->bytes, "en png");
    EXPECT_FALSE(data.get_language_texture("notes"));
    EXPECT_FALSE(data.get_language_texture("absent"));
    // The language is consulted at each lookup, so a change takes effect without loading again.
    data.m_language = e_language::Simplified;
    EXPECT_EQ(data.get_language_texture("banner")->bytes, "cn png");
}

}  // namespace
