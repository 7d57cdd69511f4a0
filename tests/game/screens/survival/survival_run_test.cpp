// A survival run from the start of the game, as `delve` starts it and a player plays it: scripted
// input and presses only, the screens read to choose. The first chapter's run is not playable
// through yet, so the run goes from the camp into the mushroom cave by the chapter stand-in's
// second button. It ends at the second round: after the fight the hero no longer walks to the
// card merchant (the shop's own tests open it).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../../../engine/core/seeded_random.h"
#include "../../app/fresh_game.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/ui/button.h"
#include "game/core/sys.h"
#include "game/profile/player.h"
#include "game/profile/unit_survival_mode.h"
#include "game/screens/survival/ui_select_card.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"
#include "game/world/scene_manager.h"

namespace {

class survival_play : public fresh_game::booted_test {
protected:
    void SetUp() override {
        booted_test::SetUp();
        seed.emplace(4);  // the first round draws the slimes, which the hero's blows bring down
    }
    // Plays `script` to its end (at most `limit` seconds).
    void play(const std::string& script, float limit = 60.0f) { ASSERT_TRUE(run_script(script, limit)); }
    game::unit_survival_mode* run() {
        const game::unit_player* control = game::unit_player::hero();
        return control ? control->m_survival.get() : nullptr;
    }
    template <class C>
    C& popup(const std::string& path) {
        return *w.find("sys/ui_root/" + path)->get_component<C>();
    }
    int enemies() {
        int n = 0;
        for (const auto& u : root->m_units)
            if (const game::unit_ex* unit = u.get(); unit && unit->m_camp == 1 && !unit->is_die()) ++n;
        return n;
    }

    std::optional<engine::testing::seeded_random> seed;
};

// The whirlwind, then basic strikes while the mana comes back.
constexpr const char* blows =
    "button_down skill0\nwait 0.05\nbutton_up skill0\nwait 0.6\n"
    "button_down attack\nwait 0.05\nbutton_up attack\nwait 0.4\n"
    "button_down attack\nwait 0.05\nbutton_up attack\nwait 0.4\n";

TEST_F(survival_play, the_cave_s_first_round_falls_and_its_card_pick_gives_the_mending_aura) {
    play("wait 0.5\n"
         "press sys/ui_root/ui_login/condition/frame/ok\n"
         "wait_for sys/ui_root/ui_login/start_game 60\n"
         "press sys/ui_root/ui_login/start_game\n"
         "wait 3\n"
         "press sys/ui_root/main_gui/right_bottom/0/second\n"
         "wait 0.5\n"
         "press sys/ui_root/ui_main_chapter/enter_2\n"
         "wait 1\n");
    ASSERT_TRUE(step_until([&] { return logs.contains("build main_2 at born point \"0\""); }, 10.0f));
    ASSERT_TRUE(run());
    EXPECT_EQ(run()->m_level, 1);

    // The first wave comes after the count-down and walks its path ahead: the hero goes to meet
    // it and the whirlwind brings it down.
    ASSERT_TRUE(step_until([&] { return enemies() > 0; }, 10.0f));
    play("axis Vertical 1\nwait 1.2\naxis Vertical 0\n");
    for (int presses = 0; presses < 200 && enemies() > 0 && !hero()->is_die(); ++presses) play(blows);
    ASSERT_FALSE(hero()->is_die());
    ASSERT_EQ(enemies(), 0) << "round 1 still stands";

    // Two seconds later the pick deals its three cards 0.08 s apart while the units stand still.
    ASSERT_TRUE(step_until([&] { return shown("ui_others/ui_select_card"); }, 3.0f));
    EXPECT_TRUE(root->m_game_pause);
    auto& pick = popup<game::ui_select_card>("ui_others/ui_select_card");
    ASSERT_TRUE(step_until([&] { return pick.m_show_cards.size() == 3 && pick.m_show_cards[2]; }, 1.0f));
    std::string mending;
    for (int i = 0; i < 3; ++i)
        if (pick.m_show_cards[static_cast<std::size_t>(i)]->m_id == 2)
            mending = "sys/ui_root/ui_others/ui_select_card/cards/card" + std::to_string(i);
    ASSERT_FALSE(mending.empty()) << "round 2's row deals all three kinds";
    play("press " + mending + "\n");
    EXPECT_TRUE(step_until([&] { return !shown("ui_others/ui_select_card"); }, 2.0f));
    EXPECT_FALSE(root->m_game_pause);
    ASSERT_EQ(run()->m_card.size(), 1u);
    EXPECT_EQ(run()->m_card.front().first->m_id, 2);
    EXPECT_TRUE(hero()->m_data->has_buffer(4000600));
    EXPECT_EQ(root->m_scene_tile->m_round_index, 2);
}

}  // namespace
