// The HUD played as `delve` plays it: booted on an empty data folder and driven by the input
// script's taps, holds and drags, from the login through the camp into the opening map.
// Stand-in, for what is not built yet: the item picker returns the item this test names.
#include <gtest/gtest.h>

#include <string>

#include "../../app/fresh_game.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/store/kv_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/skill.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/screens/inventory/ui_select_item.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_tips.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"

namespace {

constexpr std::int32_t bandage = 200000, slime_id = 100101101;
const std::string hud = "sys/ui_root/main_gui/";

class hud_play : public fresh_game::booted_test {
protected:
    // Plays `script` to its last command, then `then` seconds more of game time.
    void play(const std::string& script, float then = 0.1f) {
        std::string error;
        ASSERT_TRUE(w.service<engine::input_script>().load(script, error)) << error;
        play_on(then);
    }
    // Plays the loaded script on to its last command, then `then` seconds more.
    void play_on(float then) {
        auto& s = w.service<engine::input_script>();
        EXPECT_TRUE(step_until([&] { return s.finished(); }, 60.0f));
        step(static_cast<int>(then / dt) + 1);
    }
    bool shown(const std::string& path) const { return booted_test::shown("main_gui/" + path); }
    game::player& profile() { return *root->m_player.get(); }
    game::unit_ex& hero() { return *profile().m_unit.get(); }
    std::string tip(const char* id) { return game::game_data::instance().get_t_language(id); }
    bool tip_shown(const std::string& text) const { return logs.contains(text) || tips_contain(text); }
    bool tips_contain(const std::string& text) const;
    // The camp's queued prologue builds the opening cave once the opening story is over.
    void enter_the_opening() {
        ASSERT_TRUE(play_the_opening());
        seconds(3.0f);
        ASSERT_TRUE(logs.contains("build opening at born point")) << ::testing::PrintToString(logs.lines());
        EXPECT_TRUE(shown("fight"));
        EXPECT_TRUE(shown("ui_player_hp"));
        for (const auto& u : root->m_units)
            if (game::unit_ex* unit = u.get(); unit && unit->m_data && unit->m_data->m_t_unit &&
                                                unit->m_data->m_t_unit->m_id == slime_id)
                slime = unit;
        ASSERT_TRUE(slime);
    }
    // By the move joystick.
    void walk_up_to_the_slime() {
        const glm::vec3 to_slime = slime->position() - hero().position();
        const glm::vec2 way = glm::normalize(glm::vec2(to_slime.x, to_slime.z));
        play("joystick " + std::to_string(way.x) + " " + std::to_string(way.y) + "\nwait 0.8\njoystick 0 0\n", 0.2f);
    }
    void log_in() {
        ASSERT_TRUE(enter_camp());
        seconds(3.0f);
        ASSERT_TRUE(logs.contains("build home at born point \"0\"")) << ::testing::PrintToString(logs.lines());
    }

    game::unit_ex* slime = nullptr;
};

bool hud_play::tips_contain(const std::string& text) const {
    for (const auto& line : root->m_taps->m_taps)
        if (const engine::object* l = line.get())
            if (const engine::object* t = l->find("back/text"))
                if (const auto* label = t->get_component<engine::text>(); label && label->get_text() == text) return true;
    return false;
}

TEST_F(hud_play, the_player_fights_and_uses_the_quick_bar_through_the_hud_alone) {
    log_in();
    ASSERT_TRUE(root->m_ui_manager->is_open("main_gui"));
    // The camp's layout.
    EXPECT_TRUE(shown("left_tap/player"));
    EXPECT_FALSE(shown("fight"));
    EXPECT_FALSE(shown("ui_player_hp"));
    // A first run has no stored quick bar: every slot empty, "add" while usable items wait in the bag.
    EXPECT_TRUE(shown("quickbar/0/none"));
    EXPECT_TRUE(shown("quickbar/0/add"));

    play("press " + hud + "quickbar/0/add\n");
    auto* picker = w.find("sys/ui_root/ui_others/ui_select_item")->get_component<game::ui_select_item>();
    ASSERT_TRUE(picker && picker->m_action);
    picker->m_action(bandage);  // stand-in: the player picks the bandage
    ASSERT_TRUE(shown("quickbar/0/icon/item_icon"));
    const std::int32_t bandages = profile().get_item_num(bandage);
    ASSERT_GT(bandages, 0);
    play("press " + hud + "quickbar/0/icon/item_icon\n");
    EXPECT_EQ(profile().get_item_num(bandage), bandages) << "items are not used at camp";
    EXPECT_TRUE(tip_shown(tip("100149")));

    enter_the_opening();
    walk_up_to_the_slime();
    play("hold " + hud + "fight/attack 1.5\n", 0.5f);
    EXPECT_TRUE(logs.contains("hud: attack down"));
    EXPECT_TRUE(logs.contains("hud: attack up"));

    // Slot 0 releases its skill: mana spent, the slot's cool-down shown.
    ASSERT_TRUE(shown("fight/skills/0/icon/skill_icon"));
    const float mp = hero().m_data->get_mp();
    play("press " + hud + "fight/skills/0/icon/skill_icon\n", 0.3f);
    EXPECT_TRUE(logs.contains("hud: skill "));
    EXPECT_LT(hero().m_data->get_mp(), mp);
    EXPECT_TRUE(shown("fight/skills/0/icon/skill_icon/cool"));

    // Dodge.
    play("wait 1.5\npress " + hud + "fight/dash\n", 0.1f);
    EXPECT_TRUE(logs.contains("hud: dodge"));
    EXPECT_EQ(hero().m_action_name, "skill_chong_feng");

    // Block, held: on while held, off once let go.
    std::string error;
    ASSERT_TRUE(w.service<engine::input_script>().load("wait 1\nhold " + hud + "fight/block 1\n", error)) << error;
    for (int i = 0; i < 90; ++i) w.step(dt);
    EXPECT_TRUE(hero().m_animator->get_bool("dffanse")) << "held";
    play_on(0.5f);
    EXPECT_TRUE(logs.contains("hud: block on"));
    EXPECT_TRUE(logs.contains("hud: block off"));
    EXPECT_FALSE(hero().m_animator->get_bool("dffanse"));

    // The lamp switched off: the hero sneaks once the switch's tween is over.
    play("press " + hud + "lamp_button/on\n", 0.5f);
    EXPECT_TRUE(hero().m_sneak);
    EXPECT_TRUE(shown("lamp_button/off"));

    // The bandage used to its last: the slot empties and is saved as -1.
    for (std::int32_t i = 0; i < bandages; ++i) play("press " + hud + "quickbar/0/icon/item_icon\n", 0.2f);
    EXPECT_EQ(profile().get_item_num(bandage), 0);
    EXPECT_TRUE(shown("quickbar/0/none"));
    play("quit\n");
    w.notify_application_quit();  // as the executable's loop does once a quit is asked
    engine::kv_store& store = w.service<engine::kv_store>();
    EXPECT_EQ(store.get_string("quick_bar").rfind("0|-1|", 0), 0u) << store.get_string("quick_bar");
}

// The slime is low and stands a couple of metres off when the hero stops: the swing must sweep
// below its top and as far as the slash's reach.
TEST_F(hud_play, a_held_attack_hurts_the_opening_slime) {
    log_in();
    enter_the_opening();
    walk_up_to_the_slime();
    const float slime_hp = slime->m_data->get_hp();
    play("hold " + hud + "fight/attack 1.5\n", 0.5f);
    EXPECT_LT(slime->m_data->get_hp(), slime_hp);
}

}  // namespace
