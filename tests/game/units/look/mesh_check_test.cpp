// The content check reads every model under "mesh/".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_db.h"
#include "game/data/content_check.h"

namespace {

// Runs the check on a copy of the content, first intact and then with one model cut in half, so
// the source tree is never altered.
TEST(mesh_check, the_content_check_fails_on_a_damaged_model_naming_its_file) {
    const std::filesystem::path copy = std::filesystem::path(::testing::TempDir()) / "damaged_mesh_content";
    // A run that was broken off may have left its copy behind.
    std::filesystem::remove_all(copy);
    std::filesystem::copy(DELVE_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
    engine::asset_db assets;
    assets.set_builtin_root(copy);
    std::string problem;
    EXPECT_TRUE(game::check_content(assets, problem)) << problem;

    // A model cut short reaches past its end.
    const std::filesystem::path body = copy / "mesh/part/body.glb";
    const auto size = std::filesystem::file_size(body);
    std::filesystem::resize_file(body, size / 2);
    // A fresh database, so nothing already loaded from the intact file can answer for the damaged
    // one.
    engine::asset_db damaged;
    damaged.set_builtin_root(copy);
    EXPECT_FALSE(game::check_content(damaged, problem));
    // rfind from position 0 tests for a prefix: the message must begin with the file's path.
    EXPECT_EQ(problem.rfind("mesh/part/body.glb: ", 0), 0u) << problem;
    EXPECT_NE(problem.find("(damaged)"), std::string::npos) << problem;
    std::filesystem::remove_all(copy);
}

}  // namespace
