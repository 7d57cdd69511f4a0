// Malformed tables: each failure names file, row and column, and a failed load leaves no tables.
#include "game/data/tables/table_loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/data/content_check.h"
#include "game/data/game_data.h"
#include "game/data/table_error.h"
#include "tables/table_texts.h"

namespace {

using namespace game;
using table_texts::loader_of;
using table_texts::use_fixture;

// Feeds broken fixtures and small in-memory tables to the loader and compares the reported
// problems, mostly word for word. The content tests point an asset_db at a fixture and read the
// first problem from the string that check_content or load_txt fills on returning false. The lower
// tests skip the asset database: loader_of builds a loader from literal texts, and a bad table
// arrives as a thrown table_failure whose what() is the same kind of message. The load_txt test
// also holds the world's shared game data to all or nothing.
TEST(content_check, reports_the_first_problem_of_a_malformed_table) {
    table_texts::expect_first_problems({
        {"short_row", "config/t_unit row 2 column 20 (line 3): the row has only 20 cells"},
        {"bad_number", "config/t_enhance row 2 column 3 (line 3): not an integer: '2oo'"},
        {"bad_list", "config/t_unit row 2 column 13 (line 3): not an integer list: '20000100||20000200'"},
        {"odd_pairs",
         "config/t_equip_forge row 1 column 7 (line 2): a pair list needs an even number of items, not 3"},
        {"short_unlock",
         "config/t_equip_forge row 1 column 4 (line 2): needs an unlock type and an unlock id (type|id)"},
        {"empty_ex_att",
         "config/t_item_quality row 2 column 1 (line 3): needs an extra-attribute count (or count|weight "
         "pairs)"},
        {"enhance_gap", "config/t_enhance: ids must run 1 to 3; 3 is missing"},
        {"missing_constant", "config/t_const: missing constant 'Hang_up_gold'"},
        {"multi_line_cell",
         "config/t_unit row 2 column 13 (line 5): not an integer list: '20000100||20000200'"},
        {"skill_key_overflow",
         "config/t_skill row 1 (line 2): the key 2147483647 + 1 does not fit a 32-bit id"},
        {"empty_table", "config/t_gune: the table is empty: it has no header row"},
        {"short_header",
         "config/t_enhance row 0 column 8 (line 1): the header has only 8 columns; the rows need column 8"},
        {"slot_order",
         "config/t_slot_att row 2 column 0 (line 3): rows must be in slot order 1, 2, ...; expected slot 2"},
        {"zero_energy_rec", "config/t_const row 12 column 2 (line 13): energy_rec must be above 0 milliseconds"},
        {"zero_card_num_rate", "config/t_const row 28 column 2 (line 29): Card_num_rate must be above 0"},
        {"negative_card_refresh_rate",
         "config/t_const row 29 column 2 (line 30): Card_refresh_rate must be above 0"},
        {"mission_id_twice",
         "config/t_daily_task row 2 column 0 (line 3): id 1003 is also a mission of config/t_mission"},
        {"repeated_skill_level", "config/t_skill row 3 (line 4): repeated key 10000101, first on line 2"},
        {"repeated_constant", "config/t_const row 3 (line 4): repeated key 'mp_base', first on line 2"},
        {"repeated_sound", "config/t_sound row 3 (line 4): repeated key '1', first on line 2"},
    });
}

// The caller receives the problem through the string and decides how to show it, so logging the
// same text as well would report it twice.
TEST(content_check, the_problem_comes_back_once_and_is_not_logged_beside_it) {
    for (const char* fixture : {"bad_number", "short_row"}) {
        engine::asset_db assets;
        use_fixture(assets, fixture);
        engine::log::capture log;
        std::string problem;
        EXPECT_FALSE(check_content(assets, problem));
        // The whole problem text is searched for inside each line, so other log lines are allowed.
        // An empty problem would be found at position 0 of each line and fail here too.
        for (const auto& line : log.lines()) EXPECT_EQ(line.find(problem), std::string::npos) << line;
    }
}

TEST(content_check, a_bad_integer_list_logs_its_row_and_column) {
    engine::asset_db assets;
    use_fixture(assets, "bad_list");
    engine::log::capture log;
    std::string problem;
    EXPECT_FALSE(check_content(assets, problem));
    // The log text reads "row 2, column 13", the same position the returned problem gives for
    // bad_list. This line is logged in addition to the returned problem, not as a copy of it.
    EXPECT_TRUE(log.contains("第2行第13列"));
}

TEST(content_check, a_missing_table_is_a_failure) {
    engine::asset_db assets;  // no content at all
    std::string problem;
    engine::log::capture quiet;
    EXPECT_FALSE(check_content(assets, problem));
    // Only the table name is required here; the wording after it is left open. The check also
    // fixes which table is read first, so moving another table ahead of it in the load order
    // changes this expectation.
    EXPECT_NE(problem.find("config/t_lang"), std::string::npos) << problem;  // the first table
}

TEST(load_txt, a_failed_load_leaves_no_tables_and_the_next_call_loads_again) {
    engine::world w;
    // load_txt takes no asset database, so the fixture has to be set on the world's own service,
    // and the reference lets the test change that service again between the two loads.
    auto& assets = w.service<engine::asset_db>();
    use_fixture(assets, "enhance_gap");  // fails after the unit and item tables
    std::string error;
    {
        engine::log::capture quiet;
        EXPECT_FALSE(game_data::instance().load_txt(error));
    }
    EXPECT_FALSE(game_data::instance().tables_loaded());
    // The unit table was read before the failure, so finding it empty shows that rows already read
    // are discarded too, not just the failing table.
    EXPECT_TRUE(game_data::instance().m_unit.empty());
    EXPECT_TRUE(game_data::instance().m_gunes.empty());

    // Removes the fixture so that the second call reads loadable content from the same service;
    // with it still in place the load would fail again at the same gap.
    assets.clear_sources();
    ASSERT_TRUE(game_data::instance().load_txt(error)) << error;
    EXPECT_EQ(game_data::instance().m_gunes.size(), 8u);  // not doubled by the first attempt
}

// The smallest record the loader accepts, built by a static read from a row. Column 1 is taken as
// the name even in the tables whose second column is the level; that does no harm because the key
// tests look only at the reported problem.
struct s_t_pair {
    std::int32_t m_id = 0;
    std::string m_name;
    static s_t_pair read(const row_reader& r) { return {r.get_int(0), r.get_language(1)}; }
};

// A table read under its own key: the first column, or id and level summed where a table holds one
// row per level.
struct key_case {
    const char* name;
    const char* text;
    // Selects the key: true adds columns 0 and 1, false takes column 0 alone.
    bool by_level;
    std::string problem;  // empty: loads
};

TEST(table_loader, a_key_met_twice_fails_naming_both_lines_and_distinct_keys_load) {
    const std::vector<key_case> cases = {
        {"same id", "id,name\n1,a\n2,b\n1,c\n", false,
         "config/t_keys row 3 (line 4): repeated key 1, first on line 2"},
        {"same id and level", "id,level,name\n100,1,a\n100,2,b\n100,1,c\n", true,
         "config/t_keys row 3 (line 4): repeated key 101, first on line 2"},
        // Summed keys collide across ids too: the lookup could only ever find one of them.
        {"another id, same sum", "id,level,name\n100,2,a\n101,1,b\n", true,
         "config/t_keys row 2 (line 3): repeated key 102, first on line 2"},
        {"a multi-line cell above", "id,name\n1,\"a\nb\"\n1,c\n", false,
         "config/t_keys row 2 (line 4): repeated key 1, first on line 2"},
        {"one id, distinct levels", "id,level,name\n100,1,a\n100,2,b\n100,3,c\n", true, ""},
        {"distinct ids", "id,name\n1,a\n2,b\n", false, ""},
    };
    for (const key_case& c : cases) {
        // The loader and the dictionary are new for each case, so a key from one case cannot count
        // as a repeat in the next.
        auto t = loader_of({{"config/t_keys", c.text}});
        table_dict<std::int32_t, s_t_pair> out;
        try {
            if (c.by_level)
                t.dict("config/t_keys", out, key_sum(0, 1));
            else
                t.dict("config/t_keys", out, key_int(0));
            // Reached only when dict did not throw. A case that expects a problem then fails here,
            // because its text is not empty.
            EXPECT_EQ(c.problem, "") << c.name;
        } catch (const table_failure& f) {
            EXPECT_EQ(std::string(f.what()), c.problem) << c.name;
        }
    }
}

TEST(table_loader, single_record_tables_keep_the_last_or_the_first_row) {
    auto t = loader_of({{"config/t_two", "id,name\n1,a\n2,b\n"}, {"config/t_none", "id,name\n"}});
    std::optional<s_t_pair> last, first, none;
    t.last_row("config/t_two", last);
    t.first_row("config/t_two", first);
    // A header without rows is accepted and leaves the optional empty, unlike a table without a
    // header, which is an error.
    t.first_row("config/t_none", none);
    EXPECT_EQ(last->m_id, 2);
    EXPECT_EQ(first->m_id, 1);
    EXPECT_FALSE(none.has_value());
}

TEST(table_loader, a_missing_asset_names_the_file_once) {
    auto t = loader_of({});
    std::vector<s_t_pair> rows;
    try {
        t.list("config/t_absent", rows);
        // Ends the test with a failure if list returns normally for an absent table, so the catch
        // block is the only passing route.
        FAIL();
    } catch (const table_failure& f) {
        // Full equality also catches a message in which the file name was put in front twice.
        EXPECT_EQ(std::string(f.what()), "config/t_absent: table asset not found");
    }
}

}  // namespace
