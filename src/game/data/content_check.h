#pragma once
// The content check: loads every table from a set of assets the way the game does and reports the
// first problem.
#include <string>

namespace engine {
class asset_db;
}

namespace game {

// True when every table of `assets` loads cleanly; otherwise false with the first problem as
// "<file> row <r> column <c> (line <l>): <reason>" (rows and columns from 0, row 0 the header; the
// line as an editor shows it, from 1). A problem of a whole table is "<file>: <reason>". Nothing
// is logged for the problem itself. Runs in a world of its own, so the caller's game data is left
// alone.
bool check_content(engine::asset_db& assets, std::string& first_problem);

}  // namespace game
