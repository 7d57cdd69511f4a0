// The HUD's panels and camera controls played as `delve` plays them: booted on an empty data
// folder and driven by the input script, from the login through the camp and its opening story
// into the opening map.
#include <gtest/gtest.h>

#include <string>

#include "../../app/fresh_game.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_light.h"
#include "game/units/hero/unit_player.h"
#include "game/world/camera_control.h"

namespace {

const std::string hud = "sys/ui_root/main_gui/";

class hud_panels_play : public fresh_game::booted_test {
protected:
    // Plays `script` to its last command, then `then` seconds more.
    void play(const std::string& script, float then = 0.1f) {
        ASSERT_TRUE(run_script(script));
        seconds(then);
    }
    bool on_screen(const std::string& path) const {
        const engine::object* o = w.find(hud + path);
        EXPECT_TRUE(o) << path;
        return o && o->active_in_hierarchy();
    }
    std::string text_at(const std::string& path) const {
        const engine::object* o = w.find(hud + path);
        const auto* t = o ? o->get_component<engine::text>() : nullptr;
        EXPECT_TRUE(t) << path;
        return t ? t->get_text() : std::string();
    }
    game::unit_ex& the_hero() { return *hero(); }
    game::unit_light& lamp() { return *the_hero().m_unit_player->m_light.get(); }
    bool lamp_lit() { return the_hero().owner().find("model/lamp_lit")->active_self(); }
    const game::camera_control& camera() const {
        return *root->player_cam_object()->find("0/arm")->get_component<game::camera_control>();
    }
};

TEST_F(hud_panels_play, the_camp_shows_map_and_resources_and_the_first_map_turns_the_camera_dodges_and_switches_the_lamp) {
    ASSERT_TRUE(enter_camp());
    seconds(3.0f);
    ASSERT_TRUE(hero() && the_hero().m_unit_player && the_hero().m_unit_player->m_light) << "the hero carries its lamp";

    // The camp: the mini map and the resources are on the HUD; no boss, no panel.
    EXPECT_TRUE(on_screen("mini_map/map"));
    EXPECT_TRUE(on_screen("mini_map/player_root/player_tag"));
    EXPECT_TRUE(on_screen("right_top/res_show/gold"));
    EXPECT_EQ(text_at("right_top/res_show/gold/num"),
              std::to_string(root->m_player->get_res(game::e_res_slot::e_res_slot_gold)));
    EXPECT_FALSE(on_screen("boss_hp/hp"));

    // The opening story read through and a name drawn: the opening map builds and greets the hero
    // with the first adventure's guide.
    ASSERT_TRUE(play_the_opening());
    seconds(1.0f);
    ASSERT_TRUE(on_screen("fight"));

    // A drag where no control is turns the camera by half a degree a pixel.
    const float yaw = camera().rotationX;
    play("drag " + hud + "cam_rot 200 0 0.5\n", 0.6f);  // the script is done once the drag begins
    EXPECT_NEAR(camera().rotationX - yaw, 100.0f, 2.0f);

    // The hero's bars show its own values.
    game::unit_data& d = *the_hero().m_data;
    EXPECT_NEAR(w.find(hud + "ui_player_hp/hp/prg")->get_component<engine::image>()->fill_amount(),
                d.get_hp() / d.get_att(game::e_unit_attribute::e_max_hp), 1e-3f);

    // The dash button goes through the dodge gauge to the hero's dodge.
    play("press " + hud + "fight/dash\n");
    EXPECT_TRUE(logs.contains("hud: dodge"));
    EXPECT_EQ(the_hero().m_action_name, "skill_chong_feng");
    seconds(1.0f);

    // The lamp burns in a dungeon and its time shows on the HUD.
    ASSERT_FALSE(lamp().m_pause);
    ASSERT_GT(lamp().m_brightness, 0);
    EXPECT_TRUE(lamp_lit());
    EXPECT_EQ(text_at("lamp/time_text"), lamp().m_time_text());
    const int brightness = lamp().m_brightness;

    // Off by its button, once the switch's tween is over: dark, and the hero sneaks.
    play("press " + hud + "lamp_button/on\n", 0.5f);
    EXPECT_TRUE(lamp().m_pause);
    EXPECT_EQ(lamp().m_brightness, 0);
    EXPECT_FALSE(lamp_lit());
    EXPECT_TRUE(the_hero().m_sneak);
    EXPECT_TRUE(on_screen("lamp_button/off"));

    // On again by Q, the key on the lamp switch: as bright as before.
    play("key_down q\nwait 0.1\nkey_up q\n", 0.5f);
    EXPECT_FALSE(lamp().m_pause);
    EXPECT_EQ(lamp().m_brightness, brightness);
    EXPECT_TRUE(lamp_lit());
    EXPECT_FALSE(the_hero().m_sneak);
    EXPECT_TRUE(on_screen("lamp_button/on"));
}

}  // namespace
