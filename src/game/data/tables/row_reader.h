#pragma once
// Reads one data row of a table, one helper per cell kind, so a record's loader is one line per
// column. Every helper fails the load (throws `table_failure` naming file, row, column and line) when
// the header or the row is too short for the column or the cell does not parse as the kind asked for.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class cvs;

// Turns a language id into the current language's text.
using text_lookup = std::function<std::string(const std::string& id)>;

class row_reader {
public:
    row_reader(cvs& table, std::string_view file, int row, const text_lookup& texts);

    int row() const { return m_row; }
    const std::string& file() const { return m_file; }
    // The line the row starts on, as an editor shows it (from 1).
    int line() const;
    // Number of cells in this row.
    int size() const;

    std::int32_t get_int(int column) const;
    float get_float(int column) const;
    // The cell as written; an empty cell reads "0".
    std::string get_text(int column) const;
    // The cell holds a language id; gives the current language's text.
    std::string get_language(int column) const;

    // '|' lists; an empty cell is an empty list, "0" a list holding 0.
    std::vector<std::int32_t> get_ints(int column) const;
    std::vector<float> get_floats(int column) const;
    std::vector<std::string> get_texts(int column) const;
    // A '|' list of language ids, each resolved.
    std::vector<std::string> get_languages(int column) const;
    // An int list of id|count pairs split into the two lists; an odd number of items fails.
    void get_pairs(int column, std::vector<std::int32_t>& ids, std::vector<std::int32_t>& counts) const;

    // Ends the load with `reason` at this row and `column` (-1: the whole row).
    [[noreturn]] void fail(int column, std::string reason) const;

private:
    // Fails when the row has no cell at `column`.
    void need(int column) const;
    // Fails with `reason` and the cell text when the table recorded a failed read.
    void check(int column, const char* kind) const;

    cvs& m_table;
    std::string m_file;
    int m_row;
    const text_lookup& m_texts;
};

}  // namespace game
