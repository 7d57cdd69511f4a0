#include "game/data/tables/table_loader.h"

namespace game {

table_loader::table_loader(table_opener open, text_lookup texts)
    : m_open(std::move(open)), m_texts(std::move(texts)) {}

void table_loader::open(const std::string& file) {
    std::string cause;
    if (m_open(m_table, file, cause)) return;
    // The reader names the file itself; the error names it once.
    const std::string prefix = file + ": ";
    if (cause.rfind(prefix, 0) == 0) cause.erase(0, prefix.size());
    throw table_failure({file, -1, -1, cause});
}

}  // namespace game
