#pragma once
// Helpers for the table tests: small tables read straight from text through a loader, and the
// sample content with a fixture's tables in front of it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "game/data/content_check.h"
#include "game/data/cvs.h"
#include "game/data/tables/table_loader.h"

namespace table_texts {

struct table_text {
    std::string file, text;
};

// A loader over `tables`; language ids resolve through `texts`, an absent id to itself.
inline game::table_loader loader_of(std::vector<table_text> tables,
                                    std::map<std::string, std::string> texts = {}) {
    return game::table_loader(
        [tables = std::move(tables)](game::cvs& table, const std::string& file, std::string& error) {
            for (const auto& t : tables)
                if (t.file == file) return table.load_text(t.text, file, error);
            error = file + ": table asset not found";
            return false;
        },
        [texts = std::move(texts)](const std::string& id) {
            const auto it = texts.find(id);
            return it == texts.end() ? id : it->second;
        });
}

// Every record of the one table in `text`, read as R.
template <class R>
std::vector<R> rows_of(const std::string& text, std::map<std::string, std::string> texts = {}) {
    auto loader = loader_of({{"config/t_test", text}}, std::move(texts));
    std::vector<R> rows;
    loader.list("config/t_test", rows);
    return rows;
}

// The sample content with the tables of fixture folder `fixture` (under fixtures/tables) in front.
inline void use_fixture(engine::asset_db& assets, const std::string& fixture) {
    assets.set_builtin_root(DELVE_CONTENT_DIR);
    assets.add_source(std::make_shared<engine::folder_source>(std::string(DELVE_TEST_DIR) +
                                                              "/game/data/fixtures/tables/" + fixture));
}

// A malformed fixture and the first problem the content check must report for it.
struct fixture_case {
    const char* fixture;
    std::string problem;
};

// Runs the content check over the sample content with each fixture in front of it.
inline void expect_first_problems(const std::vector<fixture_case>& cases) {
    engine::log::capture quiet;
    for (const auto& c : cases) {
        engine::asset_db assets;
        use_fixture(assets, c.fixture);
        std::string problem;
        EXPECT_FALSE(game::check_content(assets, problem)) << c.fixture;
        EXPECT_EQ(problem, c.problem) << c.fixture;
    }
}

}  // namespace table_texts
