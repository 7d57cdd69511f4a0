/*
 * Judges a set of assets by loading the game tables from it and then running the registered
 * checkers. check_content builds a world whose asset database forwards to the caller's, stops at a
 * table failure, and otherwise gathers the checkers' problems and reports the first.
 * check_builtin_files separately walks one built-in folder and hands each readable file to a
 * callback.
 */
#include "game/data/content_check.h"

#include <filesystem>
#include <memory>

#include "engine/assets/asset_db.h"
#include "engine/core/word_table.h"
#include "engine/core/world.h"
#include "game/data/game_data.h"

namespace game {
namespace {

// Lets the check's own world read the caller's assets, sources and built-in folder alike.
class forwarding_source : public engine::asset_source {
public:
    explicit forwarding_source(engine::asset_db& assets) : m_assets(assets) {}
    std::optional<std::string> read(std::string_view path) override { return m_assets.read_text(path); }
    bool contains(std::string_view path) override { return m_assets.exists(path); }
    std::optional<engine::asset> load(std::string_view path) override { return m_assets.load(path); }

private:
    // Held by reference, so the caller's database must outlive this source; it does, because the
    // source is made for a world local to check_content.
    engine::asset_db& m_assets;
};

}  // namespace

bool check_content(engine::asset_db& assets, std::string& first_problem) {
    engine::world check_world;
    check_world.service<engine::asset_db>().add_source(std::make_shared<forwarding_source>(assets));
    // A table failure returns at once, so the checkers run only after the tables have loaded.
    if (!game_data::instance().load_txt(first_problem)) return false;
    std::vector<std::string> problems;
    engine::word_table<content_checker>::each([&](std::string_view, const content_checker& check) {
        // The checker gets the caller's database, and run is called without a null test, so a
        // registration must set it.
        std::vector<std::string> found = check.run(assets);
        problems.insert(problems.end(), found.begin(), found.end());
    });
    if (problems.empty()) return true;
    first_problem = problems.front();
    return false;
}

std::vector<std::string> check_builtin_files(
    engine::asset_db& assets, std::string_view folder,
    const std::function<std::vector<std::string>(const std::string& file, const std::string& bytes)>& check) {
    std::vector<std::string> problems;
    engine::folder_source* builtin = assets.builtin();
    // With no built-in folder there is nothing to walk, and the empty result reads as no problems.
    if (!builtin) return problems;
    for (const std::string& path : builtin->paths_under(folder)) {
        const std::string file =
            std::filesystem::relative(builtin->file_of(path), builtin->root()).generic_string();
        const std::optional<std::string> bytes = builtin->read(path);
        if (!bytes) {
            problems.push_back(file + ": cannot be read");
            continue;
        }
        std::vector<std::string> found = check(file, *bytes);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

}  // namespace game
