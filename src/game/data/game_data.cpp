#include "game/data/game_data.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/data/table_error.h"
#include "game/data/tables/table_loader.h"

namespace game {

game_data::game_data(engine::world& w)
    : m_elites{100103201, 100104201, 100203201, 100302201, 100303201, 100402201, 100403201,
               100502201, 100503201, 100603301, 100702201, 100703301, 100803301, 100901301,
               100901302, 100902401, 200101401, 200201301, 200201401, 200301401},
      m_world(w) {}

game_data::~game_data() = default;

game_data& game_data::instance() { return engine::world::current()->service<game_data>(); }

bool game_data::load(std::string&) { return true; }
bool game_data::Init_mainAB(std::string&) { return true; }
bool game_data::load_txt(std::string& error) {
    if (m_tables_loaded) return true;
    // Everything is read into a fresh set of tables that replaces the current one only when the
    // whole pass succeeded, so a failure never leaves half-filled tables behind.
    table_loader tables([](cvs& table, const std::string& file, std::string& cause) { return table.load(file, cause); },
                        [](const std::string& id) { return id; });
    try {
        game_tables loaded;
        loaded.load(tables);
        static_cast<game_tables&>(*this) = std::move(loaded);
    } catch (const table_failure& failure) {
        error = failure.what();
        engine::log::error("tables: " + error);
        return false;
    }
    m_tables_loaded = true;
    return true;
}

std::optional<engine::asset> game_data::get_asset_res(std::string_view name) {
    std::string path(name);
    for (char& c : path)
        if (c == '\\') c = '/';
    return m_world.service<engine::asset_db>().load(path);
}

}  // namespace game
