/*
 * Splits comma-separated text into rows of cells in one forward pass. The reader keeps a position
 * and a line number that its methods advance together: run reads lines, a line reads cells, and a
 * cell stops at a comma, a line break or the end of the text. The first failure stops the pass and
 * leaves the rows read so far in place. csv_cell_line later finds a cell's line from the parsed
 * row alone.
 */
#include "engine/assets/csv_parser.h"

#include <algorithm>

#include "engine/assets/content_text.h"

namespace engine {
namespace {

class csv_reader {
public:
    csv_reader(std::string_view text, csv_rows& rows, csv_error& error, std::vector<int>* row_lines)
        : m_text(text), m_rows(rows), m_error(error), m_row_lines(row_lines) {}

    bool run() {
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF") m_pos = 3;
        while (m_pos < m_text.size()) {
            if (!read_line()) return false;
        }
        return true;
    }

private:
    // Needs m_pos inside the text; callers check for the end first.
    bool at_line_end() const { return m_text[m_pos] == '\n' || m_text[m_pos] == '\r'; }

    void skip_line_break() {
        if (m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n') ++m_pos;
        ++m_pos;
        ++m_line;
    }

    bool read_line() {
        auto& row = m_rows.emplace_back();
        if (m_row_lines) m_row_lines->push_back(m_line);
        if (at_line_end()) {  // an empty line is a row without cells
            skip_line_break();
            return true;
        }
        while (true) {
            auto& cell = row.emplace_back();
            // m_pos is inside the text here: run checks it for the first cell, and the comma
            // branch below for later ones.
            if (!read_cell(cell, static_cast<int>(row.size()) - 1)) return false;
            if (m_pos >= m_text.size()) return true;
            if (m_text[m_pos] == ',') {
                ++m_pos;
                if (m_pos >= m_text.size()) {  // a trailing comma ends with an empty cell
                    row.emplace_back();
                    return true;
                }
                continue;
            }
            // read_cell stops at the end, a comma or a line break, and the first two are handled
            // above.
            skip_line_break();
            return true;
        }
    }

    bool read_cell(std::string& cell, int column) {
        if (m_text[m_pos] != '"') {
            const auto end = m_text.find_first_of(",\r\n", m_pos);
            const auto stop = end == std::string_view::npos ? m_text.size() : end;
            cell.assign(m_text.substr(m_pos, stop - m_pos));
            m_pos = stop;
            return true;
        }
        const int row = static_cast<int>(m_rows.size()) - 1;
        const int opening_line = m_line;
        ++m_pos;
        // Each turn takes the text up to the next quote. For "a""b" the first piece is a, the
        // doubled quote adds one quote, and the second piece b ends the cell.
        while (true) {
            const auto quote = m_text.find('"', m_pos);
            if (quote == std::string_view::npos) {
                m_line = opening_line;  // where the cell opens is where to look
                return fail(row, column, "quoted cell is never closed");
            }
            const auto piece = m_text.substr(m_pos, quote - m_pos);
            cell.append(piece);
            // Breaks inside quotes do not pass through skip_line_break, so they are counted here
            // to keep m_line right.
            m_line += count_line_breaks(piece);
            m_pos = quote + 1;
            if (m_pos < m_text.size() && m_text[m_pos] == '"') {  // a doubled quote is one quote
                cell.push_back('"');
                ++m_pos;
                continue;
            }
            if (m_pos >= m_text.size() || m_text[m_pos] == ',' || at_line_end()) return true;
            return fail(row, column, "text after the closing quote");
        }
    }

    bool fail(int row, int column, std::string what) {
        m_error = {row, column, m_line, std::move(what)};
        return false;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
    csv_rows& m_rows;
    csv_error& m_error;
    std::vector<int>* m_row_lines;
};

}  // namespace

bool parse_csv(std::string_view text, csv_rows& rows, csv_error& error, std::vector<int>* row_lines) {
    rows.clear();
    if (row_lines) row_lines->clear();
    return csv_reader(text, rows, error, row_lines).run();
}

int csv_cell_line(const std::vector<std::string>& row, int row_line, int column) {
    const auto before = static_cast<std::size_t>(std::clamp(column, 0, static_cast<int>(row.size())));
    int line = row_line;
    for (std::size_t i = 0; i < before; ++i) line += count_line_breaks(row[i]);
    return line;
}

}  // namespace engine
