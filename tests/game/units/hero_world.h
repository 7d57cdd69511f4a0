#pragma once
// The started game on the sample content with the hero made, for the tests of deaths, pickups
// and the hero's own operations. Log lines are captured; `lines` counts those holding a text.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>
#include <string>
#include <string_view>

#include "../../engine/core/seeded_random.h"
#include "../core/game_world.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "engine/physics/collider.h"
#include "game/profile/player.h"
#include "game/units/unit_data.h"
#include "game/units/unit_ex.h"
#include "game/units/unit_player.h"

namespace hero_test {

// Every bus message delivered, in order, with its first boolean when it has one.
struct bus_log : game::IMessage {
    std::vector<std::pair<std::string, std::optional<bool>>> seen;
    void message(game::s_message& msg) override {
        seen.emplace_back(msg.m_type, msg.m_bools.empty() ? std::nullopt : std::optional<bool>(msg.m_bools[0]));
    }
    int count(std::string_view type) const {
        return static_cast<int>(
            std::count_if(seen.begin(), seen.end(), [type](const auto& m) { return m.first == type; }));
    }
};

// Sample unit ids.
constexpr std::int32_t slime = 100101101, skeleton = 100101102, bat = 100102101, knight = 100103201,
                       road_block = 700200020;

class hero_world : public ::testing::Test {
protected:
    void SetUp() override {
        root = &g.start();
        // A floor under everyone: the hero's controller runs its motor, which keeps it on the ground.
        engine::object& floor = g.w.create_object("floor");
        floor.set_layer(10);
        floor.get_transform().set_position({0, -0.5f, 0});
        floor.add_component<engine::box_collider>().set_size({200, 1, 200});
        profile = root->m_player.get();
        hero = root->create_unit(game::Constants::PlayerUnitId);
        ASSERT_TRUE(hero);
        control = hero->m_unit_player.get();
        ASSERT_TRUE(control);
        seconds(0.2f);  // the HUD's delayed start-up after the hero is over
        bus().add_handle(&posted);
        log.clear();
    }
    void TearDown() override { bus().remove_handle(&posted); }

    void frame(float dt = 1.0f / 60.0f) { g.w.step(dt); }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) frame();
    }
    int lines(std::string_view text) const {
        return static_cast<int>(std::count_if(log.entries().begin(), log.entries().end(),
                                              [text](const auto& e) { return e.text.find(text) != std::string::npos; }));
    }
    // A unit of that row standing `distance` ahead of the hero, a second after it appeared (its
    // spawn over).
    game::unit_ex* unit_at(std::int32_t id, float distance) {
        game::unit_ex* u = root->create_unit(id);
        if (u) u->owner().get_transform().set_position(hero->position() + glm::vec3(0.0f, 0.0f, distance));
        seconds(1.0f);
        log.clear();
        return u;
    }
    void kill(game::unit_ex& u) { u.m_data->cost_hp(u.m_data->get_hp() + 1.0f); }
    game::cmessage_center& bus() { return *game::cmessage_center::instance(); }

    engine::log::capture log;
    game::testing::game_world g;
    engine::testing::seeded_random seed{7};
    game::sys* root = nullptr;
    game::player* profile = nullptr;
    game::unit_ex* hero = nullptr;
    game::unit_player* control = nullptr;
    bus_log posted;
};

}  // namespace hero_test
