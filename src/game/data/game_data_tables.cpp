// game_data's table loading: the language texts first, then every other table in catalogue order.
#include "game/data/game_data.h"
#include "game/data/table_error.h"
#include "game/data/tables/table_loader.h"

namespace game {

bool game_data::load_txt(std::string& error) {
    if (m_tables_loaded) return true;
    // Language tables come first: the other tables' language cells resolve through them.
    // A failure is the caller's to report (start-up logs it, the content check prints it), once.
    if (!load_language_texts(error)) return false;
    // Everything else is read into a fresh set of tables that replaces the current one only when
    // the whole pass succeeded, so a failure never leaves half-filled tables behind.
    table_loader tables(
        [](cvs& table, const std::string& file, std::string& cause) { return table.load(file, cause); },
        [this](const std::string& id) { return get_t_language(id); });
    try {
        game_tables loaded;
        loaded.load(tables);
        static_cast<game_tables&>(*this) = std::move(loaded);
    } catch (const table_failure& failure) {
        error = failure.what();
        return false;
    }
    m_tables_loaded = true;
    return true;
}

}  // namespace game
