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
#include "game/combat/skill.h"
#include "game/combat/skill_manager.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/profile/item.h"
#include "game/profile/item_drop.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"
#include "game/ui/ui_tips.h"
#include "game/world/scene_manager.h"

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
    // The texts of the live floating tips, oldest first; `clear_tips` takes them all away.
    std::vector<std::string> tips_shown() const {
        std::vector<std::string> out;
        for (const auto& line : root->m_taps->m_taps)
            if (const engine::object* l = line.get(); l && !l->is_destroying())
                if (const engine::object* t = l->find("back/text"))
                    if (const auto* label = t->get_component<engine::text>()) out.push_back(label->get_text());
        return out;
    }
    int tips_showing(std::string_view text) const {
        const auto shown = tips_shown();
        return static_cast<int>(std::count(shown.begin(), shown.end(), text));
    }
    void clear_tips() {
        for (const auto& line : root->m_taps->m_taps)
            if (engine::object* l = line.get()) g.w.destroy(*l);
        root->m_taps->m_taps.clear();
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
    // One blow of the skill from `by` on `target`, as an effect object hands it over.
    static void strike(game::unit_ex& by, game::unit_ex& target, std::int32_t skill_id) {
        auto blow = game::skill_manager::create_skill(skill_id, 1);
        blow->m_release = &by;
        target.m_invincibility_time = 0.0f;  // a blow each, as if each came after the last one's grace
        blow->release(target, target.get_name_pos(), 1.0f, "hit", "", true, 10.0f);
    }
    void expect_full_bars() {
        game::unit_data& d = *hero->m_data;
        EXPECT_FLOAT_EQ(d.get_hp(), d.get_att(game::e_unit_attribute::e_max_hp));
        EXPECT_FLOAT_EQ(d.get_mp(), d.get_att(game::e_unit_attribute::e_max_mp));
        EXPECT_FLOAT_EQ(d.get_durability(), d.get_max_durability());
    }
    // The pickups lying now hold a resource and a piece: the resource flies in by itself once
    // open, the piece on the pick command, and both enter the bag.
    void expect_resource_and_piece_gathered() {
        std::vector<engine::weak<game::item_drop>> drops;
        for (const auto& d : root->m_item_manager->m_drops) drops.emplace_back(d->get_component<game::item_drop>());
        const auto kind = [](const engine::weak<game::item_drop>& d) { return d->m_item->type(); };
        const auto resource = std::find_if(drops.begin(), drops.end(),
                                           [&](const auto& d) { return kind(d) == game::e_item_type::e_item_res; });
        ASSERT_NE(resource, drops.end());
        game::e_res_slot slot{};
        ASSERT_TRUE(game::player::is_res((*resource)->m_item->id(), slot));
        const int resource_before = profile->get_res(slot);
        const auto piece = std::find_if(drops.begin(), drops.end(), [&](const auto& d) {
            return !game::unit_player::flies_by_itself(kind(d));
        });
        ASSERT_NE(piece, drops.end());
        const std::int32_t piece_id = (*piece)->m_item->id();
        const int pieces_before = profile->get_item_num(piece_id);

        seconds(1.5f);
        EXPECT_FALSE(*resource);
        EXPECT_GT(profile->get_res(slot), resource_before);
        ASSERT_TRUE(*piece);
        EXPECT_TRUE(control->find_drop());
        control->pick_drop();
        seconds(0.5f);
        EXPECT_FALSE(*piece);
        EXPECT_EQ(profile->get_item_num(piece_id), pieces_before + 1);
    }
    // The last "set_defense_tip" posted showed the tip.
    void expect_defense_tip_shown() const {
        const auto tip = std::find_if(posted.seen.rbegin(), posted.seen.rend(),
                                      [](const auto& m) { return m.first == "set_defense_tip"; });
        ASSERT_NE(tip, posted.seen.rend());
        EXPECT_EQ(tip->second, std::optional<bool>(true));
    }
    // A piece still lying and a monster standing, then the map is cleared: nothing of it is left.
    void clear_map_and_expect_nothing_left() {
        game::item_manager& items = *root->m_item_manager;
        items.create_drop(hero->position() + glm::vec3(5.0f, 0.0f, 0.0f), items.create_item(5010100, 1, false),
                          false);
        frame();
        unit_at(slime, 6.0f);
        root->m_scene_tile->clear_all();
        frame();
        frame();
        EXPECT_TRUE(items.m_drops.empty());
        EXPECT_TRUE(root->map_object_root()->children().empty());
        EXPECT_TRUE(root->m_ui_root->find("prg_root")->children().empty());
        ASSERT_EQ(root->m_units.size(), 1u);
        EXPECT_EQ(root->m_units.front().get(), hero);
        EXPECT_FALSE(control->m_uav);
        EXPECT_EQ(bus().get_delay_action_num(), 0);
        EXPECT_TRUE(control->m_drops.empty());
        EXPECT_TRUE(control->m_interacts.empty());
        EXPECT_TRUE(control->m_beans.empty());
        EXPECT_TRUE(control->m_triggers.empty());
        expect_full_bars();
    }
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
