// A survival run from the start of the game, as `delve` starts it and a player plays it: scripted
// input and presses only, the screens and the units read to choose. The first chapter's run is
// not playable through yet, so the run goes from the camp into the mushroom cave by the chapter
// stand-in's second button. The boss's round waits for the map's thirtieth second, which the
// first round outlasts, so it comes second: the shop, the tower, the fall and the continue are
// played there.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "../../../engine/core/seeded_random.h"
#include "../../app/fresh_game.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/ui/button.h"
#include "game/core/sys.h"
#include "game/profile/item.h"
#include "game/profile/item_drop.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/profile/unit_survival_mode.h"
#include "game/screens/survival/ui_buy_card.h"
#include "game/ui/ui_manager.h"
#include "game/screens/survival/ui_select_card.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"
#include "game/world/scene_manager.h"

namespace {

// The whirlwind, then basic strikes while the mana comes back.
constexpr const char* blows =
    "button_down skill0\nwait 0.05\nbutton_up skill0\nwait 0.6\n"
    "button_down attack\nwait 0.05\nbutton_up attack\nwait 0.4\n"
    "button_down attack\nwait 0.05\nbutton_up attack\nwait 0.4\n";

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

    game::unit_player& control() { return *hero()->m_unit_player.get(); }
    // From the login screen into the mushroom cave by the chapter stand-in's second button.
    void enter_the_cave() {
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
    }
    // A round's wave comes, walks its path ahead and falls to the hero's whirlwind and strikes.
    void fight_round() {
        ASSERT_TRUE(step_until([&] { return enemies() > 0; }, 10.0f));
        for (int presses = 0; presses < 200 && enemies() > 0 && !hero()->is_die(); ++presses) {
            if (const game::unit_ex* e = nearest_enemy()) walk_to(e->position(), 1.5f, 2.0f);
            play(blows);
        }
        ASSERT_FALSE(hero()->is_die());
        ASSERT_EQ(enemies(), 0) << "the round still stands";
    }
    // The three cards dealt; the path of the first whose id is `id`, or of the first card.
    std::string dealt_card(std::int32_t id = 0) {
        auto& pick = popup<game::ui_select_card>("ui_others/ui_select_card");
        if (!step_until([&] { return pick.m_show_cards.size() == 3 && pick.m_show_cards[2]; }, 1.0f)) return "";
        for (std::size_t i = 0; i < 3; ++i)
            if (id == 0 || pick.m_show_cards[i]->m_id == id)
                return "sys/ui_root/ui_others/ui_select_card/cards/card" + std::to_string(i);
        return "";
    }
    // Walks by the movement axes, as a stick held toward `to` from where the camera looks.
    bool walk_to(glm::vec3 to, float within, float limit = 10.0f) {
        const auto left = [&] {
            glm::vec3 d = to - hero()->position();
            d.y = 0.0f;
            return d;
        };
        for (int i = 0; i < static_cast<int>(limit * 10.0f) && glm::length(left()) > within; ++i) {
            const engine::object* cam = control().m_cam.get();
            const float yaw = cam ? glm::radians(cam->get_transform().local_euler_angles().y) : 0.0f;
            const glm::vec3 v = glm::angleAxis(-yaw, glm::vec3(0, 1, 0)) * glm::normalize(left());
            play("axis Horizontal " + std::to_string(v.x) + "\naxis Vertical " + std::to_string(v.z) + "\n");
            for (int f = 0; f < 6; ++f) step();
        }
        play("axis Horizontal 0\naxis Vertical 0\n");
        return glm::length(left()) <= within;
    }
    // Taps through a story line the game tells meanwhile (the first raider's fall has one).
    void read_story_through() {
        const auto telling = [&] {
            const engine::object* printer = w.find("sys/novel/stage/printer");
            return printer && printer->active_in_hierarchy();
        };
        for (int taps = 0; taps < 10 && telling(); ++taps) play("press sys/novel/stage/ContinueInputUI\nwait 0.3\n");
        ASSERT_FALSE(telling());
    }
    // Walks over the run coins lying about, as a player collects them.
    void gather_coins() {
        for (int i = 0; i < 20; ++i) {
            const engine::object* coin = nullptr;
            for (const auto& d : root->m_item_manager->m_drops)
                if (const engine::object* o = d.get())
                    if (const auto* drop = o->get_component<game::item_drop>();
                        drop && drop->m_item && drop->m_item->type() == game::e_item_type::e_item_survival_coin)
                        coin = o;
            if (!coin) return;
            if (!walk_to(coin->get_transform().position(), 1.0f)) return;
            for (int f = 0; f < 30; ++f) step();
        }
    }
    const game::unit_ex* nearest_enemy() {
        const game::unit_ex* best = nullptr;
        for (const auto& u : root->m_units)
            if (const game::unit_ex* unit = u.get(); unit && unit->m_camp == 1 && !unit->is_die() &&
                                                     (!best || glm::distance(unit->position(), hero()->position()) <
                                                                   glm::distance(best->position(), hero()->position())))
                best = unit;
        return best;
    }
    game::unit_ex* find_unit(std::int32_t id) {
        for (const auto& u : root->m_units)
            if (game::unit_ex* unit = u.get(); unit && unit->m_data && unit->m_data->m_id == id && !unit->is_die())
                return unit;
        return nullptr;
    }

    std::optional<engine::testing::seeded_random> seed;
};

TEST_F(survival_play, the_cave_s_first_round_falls_and_its_card_pick_gives_the_mending_aura) {
    enter_the_cave();
    EXPECT_EQ(run()->m_level, 1);

    // The first wave comes after the count-down and walks its path ahead: the hero goes to meet
    // it and the whirlwind brings it down.
    fight_round();

    // Two seconds later the pick deals its three cards 0.08 s apart while the units stand still.
    ASSERT_TRUE(step_until([&] { return shown("ui_others/ui_select_card"); }, 3.0f));
    EXPECT_TRUE(root->m_game_pause);
    const std::string mending = dealt_card(2);
    ASSERT_FALSE(mending.empty()) << "round 2's row deals all three kinds";
    play("press " + mending + "\n");
    EXPECT_TRUE(step_until([&] { return !shown("ui_others/ui_select_card"); }, 2.0f));
    EXPECT_FALSE(root->m_game_pause);
    ASSERT_EQ(run()->m_card.size(), 1u);
    EXPECT_EQ(run()->m_card.front().first->m_id, 2);
    EXPECT_TRUE(hero()->m_data->has_buffer(4000600));
    EXPECT_EQ(root->m_scene_tile->m_round_index, 2);
}

TEST_F(survival_play, the_merchant_s_tower_is_bought_placed_from_the_hud_and_shoots_and_a_continue_clears_it) {
    enter_the_cave();
    fight_round();
    ASSERT_TRUE(step_until([&] { return shown("ui_others/ui_select_card"); }, 3.0f));
    play("press " + dealt_card() + "\n");
    ASSERT_TRUE(step_until([&] { return !shown("ui_others/ui_select_card"); }, 2.0f));
    read_story_through();
    gather_coins();
    const int coins = run()->m_coins();
    ASSERT_GE(coins, 30) << "each slime of the first wave drops run coins";

    // The boss's warning holds everything still for its two seconds; then the hero walks back
    // to the merchant's spot by the born cell and uses it.
    ASSERT_TRUE(step_until([&] { return !root->m_game_pause && enemies() > 0; }, 5.0f));
    game::unit_ex* merchant = find_unit(300140105);
    ASSERT_TRUE(merchant);
    ASSERT_TRUE(walk_to(merchant->position() + glm::vec3(0.0f, 0.0f, 1.8f), 0.6f)) << "the hero stopped walking";
    play("press sys/ui_root/main_gui/right_bottom/0/second\nwait 0.5\n");
    ASSERT_TRUE(step_until([&] { return shown("ui_others/ui_buy_card"); }, 2.0f));

    seed.emplace(6);  // from here the shop's deals bring the tower at the first re-deal
    // The first deal ever: the first-aid card alone in the third slot.
    auto& shop = popup<game::ui_buy_card>("ui_others/ui_buy_card");
    ASSERT_TRUE(step_until([&] { return shop.m_show_cards.size() == 3 && shop.m_show_cards[2]; }, 2.0f));
    EXPECT_FALSE(shop.m_show_cards[0]);
    EXPECT_FALSE(shop.m_show_cards[1]);
    ASSERT_EQ(shop.m_show_cards[2]->m_id, 30700);
    play("press sys/ui_root/ui_others/ui_buy_card/cards/card2\nwait 0.6\n");
    EXPECT_EQ(run()->m_coins(), coins - 5);
    EXPECT_TRUE(logs.contains("ui_buy_card: bought card 30700 for 5 coins"));
    EXPECT_EQ(run()->m_cost_coins, 5);
    EXPECT_TRUE(run()->m_shop_card.empty()) << "a one-off card is not kept";

    // Re-deals, paid each, until the archer tower's card comes.
    std::string tower_card;
    for (int deals = 0; deals < 8 && tower_card.empty(); ++deals) {
        const int before = run()->m_coins(), price = shop.m_reset_price;
        play("press sys/ui_root/ui_others/ui_buy_card/reset/button\nwait 0.6\n");
        ASSERT_EQ(run()->m_coins(), before - price) << "deal " << deals;
        for (std::size_t i = 0; i < shop.m_show_cards.size(); ++i)
            if (shop.m_show_cards[i] && shop.m_show_cards[i]->m_id == 30300)
                tower_card = "sys/ui_root/ui_others/ui_buy_card/cards/card" + std::to_string(i);
    }
    ASSERT_FALSE(tower_card.empty()) << "no deal brought the tower";
    const int before_tower = run()->m_coins();
    play("press " + tower_card + "\nwait 0.6\n");
    EXPECT_EQ(run()->m_coins(), before_tower - 12);
    ASSERT_EQ(run()->m_shop_card.size(), 1u);
    EXPECT_EQ(run()->m_shop_card.front().second->m_id, 30300);
    play("press sys/ui_root/ui_others/ui_buy_card/close\nwait 0.2\n");
    EXPECT_FALSE(shown("ui_others/ui_buy_card"));
    EXPECT_FALSE(root->m_game_pause);

    // The HUD's corner button opens the settings over play; its cancel closes them.
    play("press sys/ui_root/main_gui/setup\nwait 0.2\n");
    EXPECT_TRUE(shown("ui_setup_gui"));
    EXPECT_TRUE(root->m_pause);
    play("press sys/ui_root/ui_setup_gui/frame/button_root/cancel\nwait 0.2\n");
    EXPECT_FALSE(shown("ui_setup_gui"));
    EXPECT_FALSE(root->m_pause);

    // The HUD's build button lists the tower at its cost; choosing it places one for the run.
    play("press sys/ui_root/main_gui/0/build\nwait 0.2\n");
    ASSERT_TRUE(shown("ui_build_trap"));
    const std::string row = "sys/ui_root/ui_build_trap/frame/root/30300";
    ASSERT_TRUE(w.find(row)) << "no row for the tower card";
    ASSERT_TRUE(step_until([&] { return hero()->m_data->get_mp() >= 10.0f; }, 20.0f));
    const float mana = hero()->m_data->get_mp();
    play("press " + row + "/frame/button\n");
    ASSERT_TRUE(step_until([&] { return find_unit(700200010) != nullptr; }, 3.0f)) << "no tower placed";
    EXPECT_TRUE(shown("main_gui")) << "the HUD comes back when the list closes";
    game::unit_ex* tower = find_unit(700200010);
    EXPECT_EQ(tower->m_camp, 0);
    EXPECT_EQ(run()->m_trap_num, 1);
    EXPECT_TRUE(logs.contains("build: placed unit 700200010 at "));
    EXPECT_LT(hero()->m_data->get_mp(), mana - 7.0f);

    // The tower shoots the wave while the hero stands by.
    const auto wave_hp = [&] {
        float sum = 0.0f;
        for (const auto& u : root->m_units)
            if (const game::unit_ex* unit = u.get(); unit && unit->m_camp == 1 && !unit->is_die())
                sum += unit->m_data->get_hp();
        return sum;
    };
    const float hp = wave_hp();
    EXPECT_TRUE(step_until([&] { return wave_hp() < hp; }, 30.0f)) << "the tower never shot";

    // The hero walks up to the lich and lets it strike until the hero falls; "continue" brings
    // the hero back to the round's start without the tower, the run's cards kept.
    const auto cards = run()->m_card;
    for (int i = 0; i < 60 && !hero()->is_die(); ++i) {
        if (const game::unit_ex* lich = find_unit(100104301)) walk_to(lich->position(), 2.5f, 2.0f);
        step_until([&] { return hero()->is_die(); }, 3.0f);
    }
    ASSERT_TRUE(hero()->is_die()) << "the lich never brought the hero down";
    ASSERT_TRUE(step_until([&] { return shown("ui_defeated/button_root"); }, 5.0f));
    play("press sys/ui_root/ui_defeated/button_root/continue\nwait 0.5\n");
    EXPECT_FALSE(hero()->is_die());
    EXPECT_TRUE(logs.contains("continue: the hero revives at the round's start"));
    EXPECT_FALSE(find_unit(700200010)) << "the tower outlives the continue";
    EXPECT_EQ(run()->m_trap_num, 0);
    EXPECT_EQ(run()->m_card, cards);
    ASSERT_EQ(run()->m_shop_card.size(), 1u);
}

}  // namespace
