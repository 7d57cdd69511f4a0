/*
 * Builds the one-line text of a table failure, leaving out each position below 0.
 */
#include "game/data/table_error.h"

namespace game {

std::string table_error::to_string() const {
    std::string text = file;
    if (row >= 0) text.append(" row ").append(std::to_string(row));
    if (column >= 0) text.append(" column ").append(std::to_string(column));
    if (line >= 0) text.append(" (line ").append(std::to_string(line)).append(")");
    return text.append(": ").append(reason);
}

// The text is built from m_error, which is declared first and so already initialised.
table_failure::table_failure(table_error error) : m_error(std::move(error)), m_text(m_error.to_string()) {}

}  // namespace game
