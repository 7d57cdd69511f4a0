#pragma once
// Reader of the comma-separated data tables: the grid of one table's cells with typed reads.
//
// Cell rules every table follows:
//   - rows `y` and columns `x` count from 0; row 0 is the header with the column titles;
//   - an empty cell reads as "0" (so an empty numeric cell is 0);
//   - numbers are decimal, '.' the decimal point;
//   - a list cell separates items with '|'; items are not trimmed and empty items stay; an empty
//     cell is an empty list, a cell "0" the list holding 0.
//
// Errors: a read that fails (a number that does not parse, a column past the end of its row)
// returns 0 or an empty list and records the failure with its file, row, column and line (the
// first one since the last load is kept). A loader reads a row and then checks `ok()`; a failure ends the
// loading of the tables.
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/csv_parser.h"
#include "game/data/table_error.h"

namespace game {

class cvs {
public:
    // Reads the text asset at `file` through the game's asset lookup and parses it, replacing the
    // grid. False with the cause in `error` when the asset is missing, empty (a table has at least
    // its header row) or its quoting is broken.
    bool load(const std::string& file, std::string& error);
    // The same from text already in memory; `file` names the table in errors.
    bool load_text(std::string_view text, const std::string& file, std::string& error);

    // The cell text; "0" for an empty cell.
    const std::string& get(int y, int x);
    int get_int(int y, int x);
    float get_float(int y, int x);
    // '|' list cells; empty for an empty cell. get_ints logs "第<y>行第<x>列" on an item that is not
    // an integer.
    std::vector<int> get_ints(int y, int x);
    std::vector<float> get_floats(int y, int x);
    std::vector<std::string> gets(int y, int x);
    // Number of rows, header included.
    int get_length() const { return static_cast<int>(m_grid.size()); }

    // Whether every read since the last load succeeded; the first failure otherwise.
    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    const table_error& failure() const { return m_failure; }
    const std::string& file() const { return m_file; }
    // The file's line (from 1, as an editor counts it) that cell (y, x) is on; -1 for no such row.
    int line_of(int y, int x) const;

    engine::csv_rows m_grid;

private:
    // The raw cell, or null (and a recorded failure) when the row is shorter.
    const std::string* cell(int y, int x);
    // Records the first failure only.
    void fail(int y, int x, std::string_view cause);
    void record(table_error failure);

    std::string m_file;
    std::vector<int> m_row_lines;  // the line each row starts on
    table_error m_failure;
    std::string m_error;  // m_failure as text; empty while every read succeeded
};

// Number parsing shared by the table readers: decimal with '.', surrounding spaces allowed.
bool parse_table_int(std::string_view text, int& out);
bool parse_table_float(std::string_view text, float& out);

}  // namespace game
