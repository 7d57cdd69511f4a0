// The story's pause and music words on a map being played: while a story pauses them the map's
// time events and the hero's lamp hold and then go on from where they were; the units, the
// walking hero among them, stop and move again; the music pauses and goes on.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "../../engine/assets/memory_source.h"
#include "../units/hero_world.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "game/app/boot.h"
#include "game/data/game_data.h"
#include "game/units/hero/unit_light.h"
#include "game/world/time_events.h"

namespace hero_test {
namespace {

// One cell with the hero's arrival on the sample content's room; its opening script waits three
// seconds, then shows a tip.
const char* const paused_map = R"xml(<map width="1" height="1" tile_id="2" is_town="false" scene="scene/room">
  <scenes>
    <scene x="0" y="0" unit="paused_born" born_point="0"/>
    <time_ecents name="game_start"><event type="wait" time="3"/><event type="tip" text="t_opening_tip"/></time_ecents>
  </scenes>
</map>)xml";
const char* const paused_born = R"xml(<scene>
  <units>
    <unit name="hero" id="10001001" camp="0" create="false" activate="0" random_angle="false"
          create_aciton="" activate_aciton="" pos="0,0,0" rot="0,0,0" scale="1,1,1"/>
  </units>
</scene>)xml";

class story_pause : public hero_world {
protected:
    void SetUp() override {
        hero_world::SetUp();
        game::add_input_names(g.w.service<engine::input>());  // as the game's boot names them
        files = std::make_shared<engine::testing::memory_source>();
        files->put("map/paused", "text", paused_map);
        files->put("map/paused_born", "text", paused_born);
        for (const char* word : {"GamePause", "GamePlay", "UnitPuase pause=true", "UnitPuase pause=false",
                                 "GameBgm play=false", "GameBgm play=true"})
            files->put("story/" + story_of(word), "text", std::string(word) + "\n");
        g.assets.add_source(files);
        row.m_map_id = "paused";
        row.m_music = "music/main_1";
        ASSERT_TRUE(root->create_map(row, "0", "rope"));
        for (int i = 0; i < 300 && !log.contains("build paused"); ++i) frame();
        ASSERT_TRUE(log.contains("build paused")) << "the room's scene loaded";
        seconds(1.0f);  // down the rope
        clear_tips();
    }
    // Each word plays as a story of its own.
    static std::string story_of(std::string word) {
        for (char& c : word)
            if (c == ' ' || c == '=') c = '_';
        return word;
    }
    void tell(const char* word) {
        root->talk(story_of(word));
        frame();
        frame();
    }
    // The stick pushed right, as a player holds it, for `s` seconds.
    void walk(float s) {
        auto& in = g.w.service<engine::input>();
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) {
            in.set_axis("Horizontal", 1.0f);
            frame();
        }
        in.set_axis("Horizontal", 0.0f);
    }
    const game::time_event* opening_script() const {
        for (const auto& e : root->m_scene_tile->m_time_ecents)
            if (e && e->m_name == "game_start") return e.get();
        return nullptr;
    }

    std::shared_ptr<engine::testing::memory_source> files;
    game::s_t_map row;
};

TEST_F(story_pause, the_map_scripts_and_the_lamp_hold_while_paused_and_go_on_from_there) {
    game::unit_light* lamp = hero->m_light.get();
    ASSERT_TRUE(lamp);
    lamp->set_brightness(2);
    tell("GamePause");
    const game::time_event* script = opening_script();
    ASSERT_TRUE(script) << "the opening script is waiting";
    const float wait_left = script->m_time;
    const int lamp_left = lamp->m_time();
    seconds(3.0f);
    EXPECT_FLOAT_EQ(script->m_time, wait_left) << "the script's wait holds";
    EXPECT_TRUE(tips_shown().empty());
    EXPECT_EQ(lamp->m_time(), lamp_left) << "the lamp does not burn";

    tell("GamePlay");
    seconds(wait_left + 0.1f);
    EXPECT_EQ(tips_shown(),
              std::vector<std::string>{game::game_data::instance().get_t_language("t_opening_tip")})
        << "the script went on from its wait";
    seconds(2.0f);
    EXPECT_LT(lamp->m_time(), lamp_left) << "the lamp burns again";
}

TEST_F(story_pause, the_walking_hero_and_the_units_stop_while_paused_and_move_again_once_released) {
    game::unit_ex* monster = unit_at(slime, 5.0f);
    ASSERT_TRUE(monster);
    walk(0.5f);
    const glm::vec3 walked_from = hero->position();
    walk(0.5f);
    ASSERT_GT(glm::length(hero->position() - walked_from), 0.5f) << "the hero walks";

    tell("UnitPuase pause=true");
    const glm::vec3 monster_at = monster->position();
    const glm::vec3 hero_at = hero->position();
    walk(1.0f);
    EXPECT_LT(glm::length(hero->position() - hero_at), 0.01f) << "the hero stops, the stick still pushed";
    EXPECT_LT(glm::length(monster->position() - monster_at), 0.01f) << "the slime holds still";

    tell("UnitPuase pause=false");
    walk(1.0f);
    EXPECT_GT(glm::length(hero->position() - hero_at), 0.5f) << "the hero walks on";
    EXPECT_GT(glm::length(monster->position() - monster_at), 0.1f) << "the slime comes for the hero again";
}

TEST_F(story_pause, the_music_pauses_and_goes_on_where_it_was) {
    engine::audio_source* music = root->m_play_mus();
    ASSERT_TRUE(music);
    ASSERT_TRUE(music->is_playing()) << "the map's music";
    const std::string clip = music->m_clip;
    const std::uint32_t plays = music->plays();
    tell("GameBgm play=false");
    EXPECT_FALSE(music->is_playing());
    EXPECT_TRUE(music->is_paused());
    tell("GameBgm play=true");
    EXPECT_TRUE(music->is_playing());
    EXPECT_EQ(music->m_clip, clip);
    EXPECT_EQ(music->plays(), plays) << "went on, not started again";
}

}  // namespace
}  // namespace hero_test
