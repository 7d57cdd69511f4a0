#pragma once
// The fighting arena of the sample content (floor, walls, a step, two ramps, the path graph) with
// small unit rows for the controllers: soldiers, a medic, a follower, a turret, a drone and a
// target dummy of the other camp, each with skills of known ranges.
#include <glm/glm.hpp>

#include "engine/assets/prefab.h"
#include "engine/physics/character_controller.h"
#include "game/combat/skill.h"
#include "game/profile/player.h"
#include "game/units/ai/ai_find_target.h"
#include "game/units/core/unit_assets.h"
#include "game/units/ai/unit_kinds.h"
#include "game/units/ai/unit_move.h"
#include "unit_fixture.h"

namespace ai_test {

// Unit rows.
constexpr std::int32_t soldier_id = 200, dummy_id = 201, medic_id = 202, turret_id = 203, drone_id = 204,
                       follower_id = 205, chain_id = 206, archer_id = 207;
// Skill ids (level-0 rows): a strike within 2 m, a shot from 3 to 8 m, a heal within 6 m.
constexpr std::int32_t strike_id = 9100, shot_id = 9200, heal_id = 9300, combo_id = 9400;
// combo_id's connected skill is the strike.
// Buffer rows of the bind and stun types.
constexpr std::int32_t bind_buff = 9901, stun_buff = 9902;

inline void add_ai_rows(game::game_data& data) {
    auto skill_row = [&](std::int32_t id, float min_dis, float max_dis, std::int32_t type) {
        game::s_t_skill row;
        row.m_id = id;
        row.m_level = 0;
        row.m_action = "attack";
        row.m_type = type;
        row.m_min_dis = min_dis;
        row.m_max_dis = max_dis;
        row.m_time = 0.5f;
        row.m_cool_time = 1.0f;
        row.m_count = 1;
        data.m_skill.put(id, row);
    };
    skill_row(strike_id, 0, 2, 1);
    skill_row(shot_id, 3, 8, 3);
    skill_row(heal_id, 0, 6, 4);
    skill_row(combo_id, 0, 2, 1);
    data.m_skill.find(combo_id)->m_connect = strike_id;
    auto unit_row = [&](std::int32_t id, const char* model, std::int32_t type, float speed,
                        std::vector<std::int32_t> skills) {
        game::s_t_unit row;
        row.m_id = id;
        row.m_class_id = 1;
        row.m_model = model;
        row.m_type = type;
        row.m_level = 1;
        row.m_speed = speed;
        row.m_find_range = 10;
        row.m_skills = std::move(skills);
        data.m_unit.put(id, row);
    };
    unit_row(soldier_id, "prefab/unit/ai_soldier", 1, 4, {strike_id});
    unit_row(dummy_id, "prefab/unit/ai_dummy", 1, 0, {});
    unit_row(medic_id, "prefab/unit/ai_medic", 1, 3, {strike_id, heal_id});
    unit_row(turret_id, "prefab/unit/ai_turret", 2, 0, {shot_id});
    unit_row(drone_id, "prefab/unit/ai_drone", 7, 0, {shot_id});
    unit_row(follower_id, "prefab/unit/ai_follower", 1, 4, {strike_id});
    unit_row(chain_id, "prefab/unit/ai_chain", 1, 4, {strike_id, shot_id});
    unit_row(archer_id, "prefab/unit/ai_soldier", 1, 4, {shot_id});
    auto buff_row = [&](std::int32_t id, std::int32_t type) {
        game::s_t_buffer row;
        row.m_id = id;
        row.m_level = 0;
        row.m_type = type;
        data.m_buffers.put(id, row);
    };
    buff_row(bind_buff, 2);
    buff_row(stun_buff, 1);
}

class ai_world : public unit_test::unit_world {
protected:
    ai_world() {
        add_ai_rows(game::game_data::instance());
        const auto text = game::read_text_asset("prefab/map/ai_arena");
        EXPECT_TRUE(text.has_value());
        const engine::prefab_result built = engine::build_prefab(w, text.value_or("<prefab/>"), "prefab/map/ai_arena");
        EXPECT_TRUE(built.ok()) << built.error;
        frame();  // the path graph scans when it starts
    }

    // A unit of the row, standing at the point, started by one frame.
    game::unit_ex& spawn(std::int32_t id, glm::vec3 at, bool start = true) {
        game::unit_ex* u = root->create_unit(id);
        EXPECT_NE(u, nullptr);
        u->get_transform().set_position(at);
        if (auto* cc = u->m_unit_controller.get()) cc->sync_transform();
        if (start) frame();
        return *u;
    }
    template <class K = game::unit_ai>
    static K& ai(game::unit_ex& u) {
        return *u.owner().get_component<K>();
    }
    static game::unit_move& motor(game::unit_ex& u) { return *u.owner().get_component<game::unit_move>(); }
    // Every skill of the unit ready now: cooled down and not being released.
    static void cool_all(game::unit_ex& u) {
        for (auto& s : u.m_data->m_skills) s->m_cool_time = s->m_release_time = 0.0f;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Makes the unit the hero of the profile (the hunter's quarry).
    void make_hero(game::unit_ex& u) { root->m_player->m_unit = &u; }
};

}  // namespace ai_test
