#pragma once
// Where a table failed to load, and why. Rows and columns count from 0; row 0 is the header row.
#include <exception>
#include <string>

namespace game {

struct table_error {
    std::string file;  // asset path, "config/t_skill"
    int row = -1;      // -1 when the failure concerns the whole table
    int column = -1;   // -1 when the failure concerns the whole row
    std::string reason;
    int line = -1;  // the file's line as an editor shows it (from 1); -1 when unknown

    // "config/t_skill row 3 column 5 (line 4): not an int: 'x'", the one form every table problem
    // takes; the line counts the lines of multi-line cells above, so it can differ from row + 1.
    std::string to_string() const;
};

// Thrown by the row readers and caught where a table load ends; never escapes the loader.
class table_failure : public std::exception {
public:
    explicit table_failure(table_error error);
    const char* what() const noexcept override { return m_text.c_str(); }
    const table_error& error() const { return m_error; }

private:
    table_error m_error;
    std::string m_text;
};

}  // namespace game
