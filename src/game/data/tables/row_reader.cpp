/*
 * Reads typed cells from one grid row and turns each problem into an exception, so a loader never
 * goes on with a bad value. Numeric getters prove that the column exists, let the table parse the
 * cell, then check the status the table kept. Plain text needs no such check, and language getters
 * pass the text through the lookup.
 */
#include "game/data/tables/row_reader.h"

#include "game/data/cvs.h"
#include "game/data/table_error.h"

namespace game {

// The table and the lookup are held by reference and must outlive the reader; the file name is
// copied.
row_reader::row_reader(cvs& table, std::string_view file, int row, const text_lookup& texts)
    : m_table(table), m_file(file), m_row(row), m_texts(texts) {}

int row_reader::size() const {
    // `m_row` must be a valid index into the grid, where row 0 is the header.
    return static_cast<int>(m_table.m_grid[static_cast<std::size_t>(m_row)].size());
}

int row_reader::line() const { return m_table.line_of(m_row, -1); }

void row_reader::fail(int column, std::string reason) const {
    throw table_failure({m_file, m_row, column, std::move(reason), m_table.line_of(m_row, column)});
}

void row_reader::need(int column) const {
    // A column the header lacks is the table's fault, not this row's, even when the row has it.
    const auto header = static_cast<int>(m_table.m_grid.front().size());
    // With a header of 10 columns, column 12 is reported against row 0. Column 9 in a row of 8
    // cells passes here and is reported against that row below.
    if (column >= header)
        throw table_failure({m_file, 0, column,
                             "the header has only " + std::to_string(header) +
                                 " columns; the rows need column " + std::to_string(column),
                             m_table.line_of(0, column)});
    if (column >= size()) fail(column, "the row has only " + std::to_string(size()) + " cells");
}

void row_reader::check(int column, const char* kind) const {
    // Must run right after the read it judges, because the status belongs to the table and not to
    // the cell.
    if (!m_table.ok()) fail(column, std::string("not ") + kind + ": '" + m_table.get(m_row, column) + "'");
}

std::int32_t row_reader::get_int(int column) const {
    need(column);
    const int v = m_table.get_int(m_row, column);
    check(column, "an integer");
    return v;
}

float row_reader::get_float(int column) const {
    need(column);
    const float v = m_table.get_float(m_row, column);
    check(column, "a number");
    return v;
}

std::string row_reader::get_text(int column) const {
    need(column);
    return m_table.get(m_row, column);
}

std::string row_reader::get_language(int column) const { return m_texts(get_text(column)); }

std::vector<std::int32_t> row_reader::get_ints(int column) const {
    need(column);
    auto v = m_table.get_ints(m_row, column);
    check(column, "an integer list");
    return v;
}

std::vector<float> row_reader::get_floats(int column) const {
    need(column);
    auto v = m_table.get_floats(m_row, column);
    check(column, "a number list");
    return v;
}

std::vector<std::string> row_reader::get_texts(int column) const {
    need(column);
    return m_table.gets(m_row, column);
}

std::vector<std::string> row_reader::get_languages(int column) const {
    auto ids = get_texts(column);
    // Texts replace their ids in place, so count and order stay those of the cell.
    for (auto& id : ids) id = m_texts(id);
    return ids;
}

void row_reader::get_pairs(int column, std::vector<std::int32_t>& ids,
                           std::vector<std::int32_t>& counts) const {
    const auto items = get_ints(column);
    // Tested before the lists are cleared, so a failure leaves the caller's lists untouched.
    if (items.size() % 2 != 0)
        fail(column, "a pair list needs an even number of items, not " + std::to_string(items.size()));
    ids.clear();
    counts.clear();
    // "5|2|7|1" gives ids 5, 7 and counts 2, 1. Repeated ids stay separate entries.
    for (std::size_t i = 0; i < items.size(); i += 2) {
        ids.push_back(items[i]);
        counts.push_back(items[i + 1]);
    }
}

}  // namespace game
