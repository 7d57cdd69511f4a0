// The HUD's layouts: the camp's and a dungeon's, the latter in a challenge task and in a survival
// run, each showing its own buttons after the map builder's message.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../units/hero_world.h"
#include "game/profile/task.h"
#include "game/profile/task_manager.h"
#include "game/profile/unit_survival_mode.h"

namespace {

// Adds two helpers to the started game world: one reads a button's own active flag, the other
// sends a message and lets the HUD react before anything is read.
class hud_layouts : public hero_test::hero_world {
protected:
    // Reads the object's own flag, not its parents', so a button counts as shown even under a
    // hidden group. A path that isn't found fails the test by name; without that, a misspelt path
    // would pass wherever false is expected.
    bool shown(const std::string& path) {
        const engine::object* o = g.w.find("sys/ui_root/main_gui/" + path);
        EXPECT_TRUE(o) << path;
        return o && o->active_self();
    }
    // The frame after the message gives the HUD its turn to switch the buttons, so callers can
    // check them straight away.
    void post(const char* type) {
        bus().add_message(std::make_shared<game::s_message>(type));
        frame();
    }
};

TEST_F(hud_layouts, each_kind_of_map_shows_its_own_buttons) {
    struct layout_case {
        const char* name;
        const char* built;  // the map builder's message
        bool in_task, survival;
        // Paths under main_gui with the expected flag. A button left out of a row is not checked
        // for that layout.
        std::map<std::string, bool> buttons;
    };
    const std::vector<layout_case> cases = {
        {"the camp",
         "go_home",
         false,
         false,
         {{"0/mission", true},
          {"0/skill_book", true},
          {"0/go_home", false},
          {"0/build", false},
          {"0/task", false},
          {"left_tap/player", true},
          {"ui_player_hp", false},
          {"fight", false},
          {"pause", false},
          {"combo", false},
          {"left_tap/ad", false},
          {"beans", false},
          {"select_card", false}}},
        {"a dungeon",
         "enter_dungeon",
         false,
         false,
         {{"0/mission", false},
          {"0/skill_book", true},
          {"0/go_home", false},
          {"0/build", true},
          {"0/task", false},
          {"left_tap/player", false},
          {"ui_player_hp", true},
          {"fight", true},
          {"pause", false},
          {"combo", false},
          {"0/first_charge", false},
          {"select_card", false}}},
        {"a dungeon in a challenge task",
         "enter_dungeon",
         true,
         false,
         {{"0/mission", false},
          {"0/go_home", true},
          {"0/task", true},
          {"0/task/finished", false},
          {"fight", true}}},
        {"a survival run",
         "enter_dungeon",
         false,
         true,
         {{"0/skill_book", false}, {"0/build", true}, {"fight", true}, {"left_tap/player", false}}},
    };
    for (const layout_case& c : cases) {
        SCOPED_TRACE(c.name);
        // From the other layout, so that every button has to change to pass.
        post(std::string(c.built) == "go_home" ? "enter_dungeon" : "go_home");
        // The run's state is set after the opposite layout and before the builder's message, so it
        // is in place when the HUD lays itself out. Both pointers are written in every row, null
        // included, so the survival row doesn't inherit the task of the row before it.
        profile->m_task = c.in_task ? root->m_task_manager->add_task(1, "") : nullptr;
        control->m_survival = c.survival ? std::make_shared<game::unit_survival_mode>(*hero) : nullptr;
        post(c.built);
        for (const auto& [path, on] : c.buttons) EXPECT_EQ(shown(path), on) << path;
    }
    // The last row leaves a survival mode in place, so both are cleared before the fixture is torn
    // down.
    profile->m_task = nullptr;
    control->m_survival = nullptr;
}

}  // namespace
