#pragma once
// A world on the sample content with the root started, for the profile and item tests: the hero
// is made on demand, from the store as it stands (empty: a first run).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../core/game_world.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/profile/hero_record.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace profile_test {

struct profile_world {
    game::testing::game_world g;
    game::sys* root = nullptr;
    game::player* profile = nullptr;
    game::item_manager* items = nullptr;

    // Starts the root; a stored document under "save1" is set first when given. With a file, the
    // store is that file, as on a device.
    explicit profile_world(const std::string& document = "", const std::filesystem::path& store_file = {}) {
        if (!store_file.empty()) {
            EXPECT_TRUE(g.store.open(store_file)) << store_file;
        }
        if (!document.empty()) g.store.set_string("save1", document);
        root = &g.start();
        profile = root ? root->m_player.get() : nullptr;
        items = root ? root->m_item_manager.get() : nullptr;
        engine::random::seed(7);
    }

    game::unit_ex* make_hero() { return root->create_unit(game::Constants::PlayerUnitId); }
    game::unit_data& hero() { return *profile->m_unit->m_data; }
    std::vector<std::shared_ptr<game::item>>& bag() { return hero().m_items; }
    game::game_data& data() { return game::game_data::instance(); }
    std::shared_ptr<game::item> make(std::int32_t id, std::int32_t num = 1) {
        return items->create_item(id, num, false);
    }
};

// Sample item ids.
constexpr std::int32_t gold = 1000100, iron = 2000100, diamond = 2000400, wood = 2000200, bread = 2100100,
                       bandage = 200000, archer_kit = 200010, ruby = 6000100, worn_helm = 5010100,
                       worn_sword = 5040100, golden_sword = 5040400, arcane_sword = 5040300, chest = 3000100;

}  // namespace profile_test
