// Every text of the sample language tables, in each of the three languages, has its glyphs in
// the one font, so no screen shows a box.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unordered_map>

#include "engine/assets/asset_db.h"
#include "engine/core/world.h"
#include "engine/text/text_rasterer.h"
#include "game/data/game_data.h"

namespace {

TEST(sample_content_texts, every_language_text_has_its_glyphs_in_the_font) {
    engine::world w;
    w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
    game::game_data& data = game::game_data::instance();
    std::string error;
    ASSERT_TRUE(data.load_language_texts(error)) << error;
    std::unordered_map<std::string, game::s_t_language> update;
    // The update table is not part of m_languages_s, so it is loaded into a map of its own and
    // checked beside it.
    ASSERT_TRUE(data.load_language_table("update/t_lang_update", update, error)) << error;

    engine::text_rasterer rasterer;
    // Without these three guards, a font that failed to load or an empty table could let the loops
    // below pass without checking a single text.
    ASSERT_TRUE(rasterer.loaded());
    ASSERT_FALSE(data.m_languages_s.empty());
    ASSERT_FALSE(update.empty());
    for (const auto* table : {&data.m_languages_s, &update}) {
        for (const auto& [id, row] : *table) {
            for (std::size_t language = 0; language < row.languages.size(); ++language) {
                std::u32string missing = rasterer.missing_glyphs(row.languages[language]);
                std::string codes;
                // Missing characters are listed as code points, since the character itself may not
                // be readable in a test log: 你 would appear as U+4F60. Even eight hex digits need
                // only 12 bytes with prefix and terminator.
                for (char32_t c : missing) {
                    char code[16];
                    std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
                    codes += code;
                }
                EXPECT_TRUE(missing.empty()) << id << " in language " << language << ":" << codes;
            }
        }
    }
}

}  // namespace
