#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_db.h"
#include "engine/core/world.h"
#include "game/data/game_data.h"

// A fresh world whose game data holds every table of the sample content.
class sample_tables : public ::testing::Test {
protected:
    void SetUp() override {
        w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
        std::string error;
        ASSERT_TRUE(data().load_txt(error)) << error;
    }
    game::game_data& data() { return game::game_data::instance(); }
    engine::world w;
};
