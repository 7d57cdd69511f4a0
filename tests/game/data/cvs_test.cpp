/*
 * Reads comma-separated tables into a grid and checks how cells turn into text, numbers and lists.
 * load_text parses a string and reports broken quoting at once, while load fetches the text
 * through the asset lookup first. A cell that does not convert does not stop the caller: the
 * getter records the failure in the table, and ok() and error() tell of it afterwards. Rows and
 * columns count from 0 with the header as row 0; lines in messages count from 1.
 */
#include "game/data/cvs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using game::cvs;

// The name given here is the one that appears in every expected error text. A failed parse is
// reported but does not end the calling test.
cvs loaded(std::string_view text) {
    cvs r;
    std::string error;
    EXPECT_TRUE(r.load_text(text, "config/t_test", error)) << error;
    return r;
}

// One table holding every kind of cell the loaders meet.
constexpr std::string_view k_table =
    "id,name,list,floats,texts\n"
    "1,,3|5|7,0.5|2,a|b\n"
    "2,sword,,,\n"
    "3,0,0,1.25,a||b\n"
    "-4,+5,12| 3 ,-0.5,x\n";

TEST(cvs, cell_rules_read_as_the_tables_expect) {
    cvs r = loaded(k_table);
    struct text_case {
        int y, x;
        std::string expected;
    };
    // Read as text, an empty cell comes back as "0", as at row 1 column 1; the list getters still
    // tell it apart from a written 0.
    for (const auto& c : std::vector<text_case>{{0, 1, "name"}, {1, 1, "0"}, {2, 1, "sword"}, {2, 2, "0"}})
        EXPECT_EQ(r.get(c.y, c.x), c.expected) << c.y << "," << c.x;
    EXPECT_EQ(r.get_int(1, 0), 1);
    EXPECT_EQ(r.get_int(1, 1), 0);  // empty numeric cell
    EXPECT_EQ(r.get_int(4, 0), -4);
    EXPECT_EQ(r.get_int(4, 1), 5);
    EXPECT_FLOAT_EQ(r.get_float(3, 3), 1.25f);
    EXPECT_FLOAT_EQ(r.get_float(2, 3), 0.0f);
    EXPECT_EQ(r.get_ints(1, 2), (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(r.get_ints(2, 2), std::vector<int>{});   // empty cell: empty list
    EXPECT_EQ(r.get_ints(3, 2), std::vector<int>{0});  // "0": the list holding 0
    // Spaces around a list item are dropped: the cell "12| 3 " gives 12 and 3.
    EXPECT_EQ(r.get_ints(4, 2), (std::vector<int>{12, 3}));
    EXPECT_EQ(r.get_floats(1, 3), (std::vector<float>{0.5f, 2.0f}));
    EXPECT_EQ(r.get_floats(2, 3), std::vector<float>{});
    EXPECT_EQ(r.gets(1, 4), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(r.gets(3, 4), (std::vector<std::string>{"a", "", "b"}));  // items kept, empty ones too
    EXPECT_EQ(r.gets(2, 4), std::vector<std::string>{});
    EXPECT_EQ(r.get_length(), 5);
    EXPECT_TRUE(r.ok()) << r.error();
}

// Inside quotes a comma or line break is part of the cell and a doubled quote stands for one, so
// the text spans two lines yet the table has three rows.
TEST(cvs, quoted_cell_keeps_commas_line_breaks_and_doubled_quotes) {
    cvs r = loaded("id,text\r\n1,\"a, b\r\nsecond \"\"line\"\"\",x\r\n2,plain\r\n");
    ASSERT_EQ(r.get_length(), 3);
    EXPECT_EQ(r.get(1, 1), "a, b\r\nsecond \"line\"");
    EXPECT_EQ(r.get(1, 2), "x");
    EXPECT_EQ(r.get(2, 1), "plain");
}

// LF, CR and CRLF each end a row once; reading CRLF as two breaks would add an empty row after
// every line.
TEST(cvs, line_ends_and_row_shapes_follow_the_text) {
    struct shape_case {
        std::string_view text;
        std::vector<std::size_t> row_lengths;
    };
    const std::vector<shape_case> cases = {
        {"a,b\nc", {2, 1}},           // rows keep their own lengths
        {"a,b\rc,d\r", {2, 2}},       // CR alone; a final break adds no row
        {"a\r\n\r\nb\n", {1, 0, 1}},  // an empty line inside is a row without cells
        {"a,\n,", {2, 2}},            // trailing commas end with empty cells
        {"\xEF\xBB\xBFid,x\n", {2}},  // a byte-order mark is not part of the first cell
        {"", {}},
    };
    for (const auto& c : cases) {
        cvs r = loaded(c.text);
        std::vector<std::size_t> lengths;
        for (const auto& row : r.m_grid) lengths.push_back(row.size());
        EXPECT_EQ(lengths, c.row_lengths) << c.text;
    }
    EXPECT_EQ(loaded("\xEF\xBB\xBFid,x\n").get(0, 0), "id");
}

TEST(cvs, bad_number_reports_file_row_and_column) {
    struct bad_case {
        std::string_view what;
        std::function<void(cvs&)> read;
        std::string expected;
    };
    const std::vector<bad_case> cases = {
        {"int", [](cvs& r) { r.get_int(2, 1); },
         "config/t_test row 2 column 1 (line 3): 'x7' is not an integer"},
        {"float", [](cvs& r) { r.get_float(1, 2); },
         "config/t_test row 1 column 2 (line 2): '1,5' is not a number"},
        {"ints", [](cvs& r) { r.get_ints(1, 3); },
         "config/t_test row 1 column 3 (line 2): list item '' is not an integer"},
        {"floats", [](cvs& r) { r.get_floats(2, 3); },
         "config/t_test row 2 column 3 (line 3): list item 'q' is not a number"},
        {"short row", [](cvs& r) { r.get(2, 4); },
         "config/t_test row 2 column 4 (line 3): the row has only 4 cells"},
        {"no row", [](cvs& r) { r.get_int(9, 0); }, "config/t_test row 9 column 0: no such row"},
    };
    for (const auto& c : cases) {
        // Loaded anew for each case, because a table keeps its first failure and would otherwise
        // repeat the first message.
        cvs r = loaded("a,b,c,d\n1,2,\"1,5\",3||4\n2,x7,0,1|q\n");
        c.read(r);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.error(), c.expected) << c.what;
    }
}

TEST(cvs, a_failure_names_the_line_an_editor_shows_past_multi_line_cells) {
    cvs r = loaded("id,text,n\n1,\"two\r\nlines\",x\n2,\"\",y\n");
    r.get_int(1, 2);
    EXPECT_EQ(r.error(), "config/t_test row 1 column 2 (line 3): 'x' is not an integer");
    EXPECT_EQ(r.line_of(2, 0), 4);
    EXPECT_EQ(r.line_of(9, 0), -1);  // no such row
}

TEST(cvs, int_list_with_an_empty_item_logs_its_row_and_column) {
    engine::log::capture logs;
    cvs r = loaded("a,b\n1,3||4\n");
    // As strings the empty item is acceptable and the table stays ok, so this read has to come
    // before get_ints, which records a failure.
    EXPECT_EQ(r.gets(1, 1), (std::vector<std::string>{"3", "", "4"}));
    EXPECT_TRUE(r.ok());
    // One bad item empties the whole result; the caller does not get 3 and 4 with a gap closed up.
    EXPECT_EQ(r.get_ints(1, 1), std::vector<int>{});
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(logs.contains("第1行第1列"));
    EXPECT_FALSE(r.get_floats(1, 1).size());
}

// Keeping the first message points to where the trouble began: the bad y in row 2 does not replace
// the x in row 1. A new load wipes the failure.
TEST(cvs, first_failure_is_kept_until_the_next_load) {
    cvs r = loaded("a\nx\ny\n");
    r.get_int(1, 0);
    r.get_int(2, 0);
    EXPECT_EQ(r.error(), "config/t_test row 1 column 0 (line 2): 'x' is not an integer");
    std::string error;
    ASSERT_TRUE(r.load_text("a\n1\n", "config/t_other", error));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.get_int(1, 0), 1);
}

TEST(cvs, broken_quoting_fails_the_load_with_its_place) {
    struct quote_case {
        std::string_view text;
        std::string expected;
    };
    const std::vector<quote_case> cases = {
        {"a,b\n1,\"open\n", "config/t_test row 1 column 1 (line 2): quoted cell is never closed"},
        {"a,\"b\"c\n", "config/t_test row 0 column 1 (line 1): text after the closing quote"},
    };
    for (const auto& c : cases) {
        cvs r;
        std::string error;
        EXPECT_FALSE(r.load_text(c.text, "config/t_test", error));
        EXPECT_EQ(error, c.expected);
        // A failed load leaves no rows, not even those read before the error.
        EXPECT_EQ(r.get_length(), 0);
    }
    EXPECT_EQ(loaded("a,b\"c\n").get(0, 1), "b\"c");  // a quote inside a plain cell is text
}

TEST(cvs, load_reads_the_asset_through_the_lookup) {
    // The world must exist before the load, since the lookup takes its asset folder from a service
    // of that world.
    engine::world w;
    w.service<engine::asset_db>().set_builtin_root(DELVE_TEST_DIR "/game/data/fixtures/builtin");
    cvs r;
    std::string error;
    ASSERT_TRUE(r.load("config/t_fixture", error)) << error;
    EXPECT_EQ(r.get_int(1, 0), 7);
    EXPECT_FALSE(r.load("config/t_missing", error));
    EXPECT_EQ(error, "config/t_missing: table asset not found");
    // The rows of the earlier successful load are gone too, so old data cannot be mistaken for the
    // table that was asked for.
    EXPECT_EQ(r.get_length(), 0);
}

}  // namespace
