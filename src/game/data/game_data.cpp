#include "game/data/game_data.h"

#include "engine/core/world.h"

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
bool game_data::load_txt(std::string&) { return true; }

std::optional<engine::asset> game_data::get_asset_res(std::string_view name) {
    std::string path(name);
    for (char& c : path)
        if (c == '\\') c = '/';
    return m_world.service<engine::asset_db>().load(path);
}

}  // namespace game
