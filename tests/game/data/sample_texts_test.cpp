// Every language id the sample tables name has a text, so no screen shows a bare id.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/asset_db.h"
#include "engine/core/world.h"
#include "game/data/game_data.h"
#include "game/data/tables/table_loader.h"

namespace {

TEST(sample_content_texts, every_language_id_named_by_a_table_has_a_text) {
    engine::world w;
    w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
    game::game_data& data = game::game_data::instance();
    std::string error;
    ASSERT_TRUE(data.load_language_texts(error)) << error;

    std::set<std::string> missing;
    game::table_loader loader(
        [](game::cvs& table, const std::string& file, std::string& cause) { return table.load(file, cause); },
        [&](const std::string& id) {
            // A few cells hold their value directly (a reward list) where a text id may stand.
            const bool plain_value = id.empty() || id == "0" || id.find('|') != std::string::npos;
            if (!plain_value && data.m_languages_s.find(id) == data.m_languages_s.end()) missing.insert(id);
            return data.get_t_language(id);
        });
    game::game_tables tables;
    tables.load(loader);
    std::string list;
    for (const auto& id : missing) list += id + " ";
    EXPECT_TRUE(missing.empty()) << missing.size() << " ids without a text: " << list;
}

}  // namespace
