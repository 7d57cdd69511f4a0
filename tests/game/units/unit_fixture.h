#pragma once
// The started game with a small set of unit rows, and unit descriptions and templates from the
// fixtures folder next to this file.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../core/game_world.h"
#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/units/hero/unit_player.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/combat/skill_book.h"
#include "game/units/core/common_effect.h"
#include "game/units/core/unit_ex.h"

namespace unit_test {

// Rows: class 1 and unit 100 (level 1) have the numbers the attribute tests work with.
inline void add_rows(game::game_data& data) {
    auto& b = data.m_t_att_base.emplace();
    b.m_hp = 100, b.m_hp_grow = 0.1f, b.m_hp_pro = 1;
    b.m_phy_attack = 10, b.m_phy_attack_grow = 0.2f, b.m_phy_attack_pro = 1.5f;
    b.m_magic_attack = 8, b.m_magic_attack_grow = 0.25f, b.m_magic_attack_pro = 1;
    b.m_phy_defense = 5, b.m_phy_defense_grow = 0.2f, b.m_phy_defense_pro = 1;
    b.m_magic_defense = 4, b.m_magic_defense_grow = 0.5f, b.m_magic_defense_pro = 1;
    b.m_critice_pe = 0.5f, b.m_hit = 0.3f, b.m_avd = 0.2f, b.m_critice_value = 1.5f, b.m_block = 0.25f;
    b.m_build_num = 3;

    game::s_t_class fighter;
    fighter.m_id = 1;
    fighter.m_hp = 2, fighter.m_mp = 1, fighter.m_phy_attack = 1, fighter.m_magic_attack = 0.5f;
    fighter.m_phy_defense = 1, fighter.m_magic_defense = 1;
    fighter.m_critice_pe = 0.8f, fighter.m_hit = 0.1f, fighter.m_avd = 0.05f, fighter.m_critice_value = 0.5f;
    fighter.m_block = 0.1f;
    data.m_class.put(1, fighter);
    game::s_t_class familiar;
    familiar.m_id = 2;
    familiar.m_hp = 0.5f, familiar.m_phy_attack = 0.5f;
    data.m_class.put(2, familiar);

    auto unit_row = [&](std::int32_t id, std::int32_t class_id, std::string model, std::int32_t type) {
        game::s_t_unit row;
        row.m_id = id;
        row.m_class_id = class_id;
        row.m_model = std::move(model);
        row.m_type = type;
        row.m_level = 1;
        row.m_speed = 4;
        data.m_unit.put(id, row);
    };
    unit_row(100, 1, "prefab/unit/test_monster", 1);
    unit_row(101, 2, "prefab/unit/test_monster", 1);
    unit_row(102, 1, "prefab/unit/no_such_template", 1);
    unit_row(103, 1, "prefab/unit/test_monster", 7);
    unit_row(game::Constants::PlayerUnitId, 1, "prefab/unit/test_hero", 0);
    unit_row(104, 1, "prefab/unit/test_monster", 1);
    data.m_unit.find(104)->m_gunes = {0, 5, 7001};
    auto rune_row = [&](std::int32_t id, std::int32_t kind, std::int32_t role,
                        std::vector<std::string> values) {
        game::s_t_gune row;
        row.m_id = id;
        row.m_type = kind;
        row.m_role = role;
        row.m_unlock = 2;
        row.m_values = std::move(values);
        data.m_gunes.push_back(row);
    };
    rune_row(5, 3, 0, {"10"});
    rune_row(7001, 7, 0, {"0.5"});  // blood: maximum hit points x 1.5
    rune_row(9001, 6, 1, {"0.3"});  // a player rune
    for (auto [name, v] : {std::pair{"mp_base", 50.0f},
                           {"mp_rec", 2.0f},
                           {"Hp_cp", 0.5f},
                           {"Phy_atk_cp", 2.0f},
                           {"Magic_atk_cp", 1.5f},
                           {"Phy_def_cp", 1.0f},
                           {"Magic_def_cp", 1.0f}})
        data.m_const[name] = v;
}

// A learned book that adds `value` to one attribute of the unit; `rows` keeps the book's row.
inline void learn(game::unit_ex& u, std::deque<game::s_t_skill_book>& rows, game::e_unit_attribute att,
                  float value) {
    auto& row = rows.emplace_back();
    row.m_att_type = {static_cast<std::int32_t>(att)};
    row.m_att_value = {value};
    auto book = std::make_shared<game::skill_book>();
    book->m_t_skill_book = &row;
    u.m_data->m_skill_books.push_back(book);
}

class unit_world : public ::testing::Test {
protected:
    // The game started on the sample content, with the descriptions and templates of the fixtures
    // folder asked first and the rows above over the sample's.
    unit_world() {
        g.assets.add_source(std::make_shared<engine::folder_source>(DELVE_TEST_DIR "/game/units/fixtures"));
        root = &g.start();
        add_rows(game::game_data::instance());
    }
    // Every warning or error must be one the test asked about with `logged`.
    void TearDown() override {
        for (const auto& e : log.entries())
            if (e.lvl >= engine::log::level::warning && !expected(e.text))
                ADD_FAILURE() << "unexpected log line: " << e.text;
    }

    // Whether a line holding `text` was logged; such lines are expected from then on.
    bool logged(std::string_view text) {
        m_expected.emplace_back(text);
        return log.contains(text);
    }

    // A unit object with a record of the unit row, its description read from the fixtures.
    game::unit_ex& make_unit(const std::string& name, std::int32_t id = 100,
                             const std::string& config = "plain", bool hero = false) {
        engine::object& o = w.create_object(name);
        if (hero) o.add_component<game::unit_player>();
        auto& u = o.add_component<game::unit_ex>();
        u.m_config = config;
        u.m_data = std::make_unique<game::unit_data>();
        u.m_data->m_id = id;
        u.m_data->init();
        u.m_data->m_unit = &u;
        u.load_xml();
        return u;
    }

    void frame(float dt = 1.0f / 60) { w.step(dt); }

    engine::log::capture log;  // keeps the game's lines off the test output; TearDown reads them
    game::testing::game_world g;
    engine::world& w = g.w;
    game::sys* root = nullptr;

private:
    bool expected(const std::string& line) const {
        for (const auto& text : m_expected)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> m_expected;
};

}  // namespace unit_test
