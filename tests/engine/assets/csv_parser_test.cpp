#include "engine/assets/csv_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(parse_csv, rows_start_on_the_lines_an_editor_shows_counting_lines_inside_quoted_cells) {
    struct line_case {
        std::string_view text;
        std::vector<int> row_lines;
    };
    const std::vector<line_case> cases = {
        {"a\nb\nc", {1, 2, 3}},
        {"a\r\nb\rc\r\n", {1, 2, 3}},     // CRLF and CR are one break each
        {"a\n\nb", {1, 2, 3}},            // an empty line is a row of its own
        {"a,\"x\ny\r\nz\"\nb", {1, 4}},   // a cell over three lines
        {"a,\"x\r\"\"\ny\"\nb", {1, 4}},  // CR and LF parted by a doubled quote: two
        // a byte-order mark and quotes without breaks
        {"\xEF\xBB\xBF"
         "a\n\"q\"\"\"\nb",
         {1, 2, 3}},
    };
    for (const auto& c : cases) {
        engine::csv_rows rows;
        engine::csv_error error;
        std::vector<int> lines;
        ASSERT_TRUE(engine::parse_csv(c.text, rows, error, &lines)) << c.text;
        EXPECT_EQ(lines, c.row_lines) << c.text;
        EXPECT_EQ(lines.size(), rows.size()) << c.text;
    }
}

TEST(parse_csv, a_cell_after_a_multi_line_cell_is_on_a_later_line_than_its_row) {
    engine::csv_rows rows;
    engine::csv_error error;
    std::vector<int> lines;
    ASSERT_TRUE(engine::parse_csv("h,h,h\n1,\"two\nlines\",x\n", rows, error, &lines));
    EXPECT_EQ(engine::csv_cell_line(rows[1], lines[1], 0), 2);
    EXPECT_EQ(engine::csv_cell_line(rows[1], lines[1], 1), 2);  // where the cell opens
    EXPECT_EQ(engine::csv_cell_line(rows[1], lines[1], 2), 3);
    EXPECT_EQ(engine::csv_cell_line(rows[1], lines[1], 9), 3);  // past the row: its last line
}

TEST(parse_csv, broken_quoting_names_the_line_beside_row_and_column) {
    struct bad_case {
        std::string_view text;
        int row, column, line;
    };
    const std::vector<bad_case> cases = {
        {"a\n\"b\nc\"\n1,\"never closed\n\n", 2, 1, 4},  // the line the cell opens on
        {"a\n\"b\nc\" x\n", 1, 0, 3},                    // the line of the closing quote
    };
    for (const auto& c : cases) {
        engine::csv_rows rows;
        engine::csv_error error;
        ASSERT_FALSE(engine::parse_csv(c.text, rows, error)) << c.text;
        EXPECT_EQ(error.row, c.row) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
    }
}

}  // namespace
