#pragma once
// The content check: loads every table from a set of assets the way the game does and reports the
// first problem.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class asset_db;
}

namespace game {

// A check of content beyond the tables, registered by the subsystem that reads that content
// (engine::register_words<content_checker>, under a name saying what it checks). It gives every
// problem it finds, each naming its file and line.
struct content_checker {
    std::vector<std::string> (*run)(engine::asset_db& assets) = nullptr;
};

// Runs `check` on every file under `folder` of the built-in resources, named by its file there as
// an editor opens it ("xml/unit/bat.xml"), with its bytes; a file that cannot be read is a problem.
std::vector<std::string> check_builtin_files(
    engine::asset_db& assets, std::string_view folder,
    const std::function<std::vector<std::string>(const std::string& file, const std::string& bytes)>& check);

// True when every table of `assets` loads cleanly and every registered check finds nothing;
// otherwise false with the first problem. For a table that is "<file> row <r> column <c> (line
// <l>): <reason>" (rows and columns from 0, row 0 the header; the line as an editor shows it, from
// 1); a problem of a whole table is "<file>: <reason>". Nothing is logged for the problem itself.
// Runs in a world of its own, so the caller's game data is left alone.
bool check_content(engine::asset_db& assets, std::string& first_problem);

}  // namespace game
