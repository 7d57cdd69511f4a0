#include "game/data/game_data.h"

#include "engine/core/world.h"

namespace game {

game_data& game_data::instance() { return engine::world::current()->service<game_data>(); }

// The language choice, version check, content packs and tables plug in here.
bool game_data::load(std::string&) { return true; }
bool game_data::Init_mainAB(std::string&) { return true; }
bool game_data::load_txt(std::string&) { return true; }

}  // namespace game
