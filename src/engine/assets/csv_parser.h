#pragma once
// Comma-separated text as in RFC 4180: a cell in double quotes may hold commas, line breaks and
// doubled quotes. Lines end with LF, CR or CRLF; a break after the last line adds no row, an empty
// line inside the text is a row without cells, and rows keep their own lengths.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using csv_rows = std::vector<std::vector<std::string>>;

struct csv_error {
    int row = 0;     // counted from 0
    int column = 0;  // counted from 0
    int line = 0;    // the file's line as an editor shows it, from 1
    std::string what;
};

// Parses `text` into `rows` (replacing them). A leading UTF-8 byte-order mark is skipped.
// False on a quoted cell that never closes or is followed by anything but a comma or a line break;
// `error` then names the cell. `row_lines`, when given, gets the line each row starts on (from 1,
// counting the lines inside quoted cells).
bool parse_csv(std::string_view text, csv_rows& rows, csv_error& error,
               std::vector<int>* row_lines = nullptr);

// The line the cell at `column` of a row starting on `row_line` is on: the row's line plus the line
// breaks inside the cells before it.
int csv_cell_line(const std::vector<std::string>& row, int row_line, int column);

}  // namespace engine
