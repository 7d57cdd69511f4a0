#include "game/data/tables/table_loader.h"

namespace game {

table_loader::table_loader(table_opener open, text_lookup texts)
    : m_open(std::move(open)), m_texts(std::move(texts)) {}

void table_loader::open(const std::string& file) {
    std::string cause;
    if (m_open(m_table, file, cause)) return;
    if (!m_table.ok() && m_table.file() == file) throw table_failure(m_table.failure());
    // An opener that failed before reading names the file in its cause; the error names it once.
    const std::string prefix = file + ": ";
    if (cause.rfind(prefix, 0) == 0) cause.erase(0, prefix.size());
    throw table_failure({file, -1, -1, cause});
}

void table_loader::fail(int row, int column, std::string reason) const {
    throw table_failure({m_table.file(), row, column, std::move(reason), m_table.line_of(row, column)});
}

}  // namespace game
