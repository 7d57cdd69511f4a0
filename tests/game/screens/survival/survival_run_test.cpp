// A survival run from the start of the game, as `delve` starts it and a player plays it: scripted
// input and presses only, the screens and the units read to choose. The first chapter's run is
// not playable through yet, so the run goes from the camp into the mushroom cave by the chapter
// stand-in's second button. Slimes or bats come first, skeletons once their time is over, and
// the lich last: the shop and the tower are played in the second round, the fall and the
// continue in the lich's.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "../../../engine/core/seeded_random.h"
#include "../../app/fresh_game.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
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

// The whirlwind, then strikes held on the HUD's attack button while the mana comes back.
constexpr const char* blows =
    "press sys/ui_root/main_gui/fight/skills/0/icon/skill_icon\nwait 0.6\n"
    "hold sys/ui_root/main_gui/fight/attack 0.4\nwait 0.05\n"
    "hold sys/ui_root/main_gui/fight/attack 0.4\nwait 0.05\n";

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
    // A wave that comes in steps (the bats a second apart) is fought until no more come.
    void fight_round() {
        ASSERT_TRUE(step_until([&] { return enemies() > 0; }, 10.0f));
        for (int presses = 0; presses < 200 && !hero()->is_die(); ++presses) {
            if (enemies() == 0 && !step_until([&] { return enemies() > 0 || now() - fell_at > 1.2; }, 1.2f)) break;
            if (enemies() == 0) break;
            if (const game::unit_ex* e = nearest_enemy()) walk_to(e->position(), 1.5f, 2.0f);
            strike();
        }
        ASSERT_FALSE(hero()->is_die());
        ASSERT_EQ(enemies(), 0) << "the round still stands";
    }
    // The blows; when the last enemy standing fell is kept.
    void strike() {
        auto& runner = w.service<engine::input_script>();
        std::string error;
        ASSERT_TRUE(runner.load(blows, error)) << error;
        ASSERT_TRUE(step_until([&] {
            if (enemies() > 0) fell_at = -1.0;
            else if (fell_at < 0.0) fell_at = now();
            return runner.finished();
        }, 10.0f));
    }
    double now() const { return w.time().time; }
    template <class Done>
    double seconds_until(Done done, float limit) {
        const double from = now();
        return step_until(done, limit) ? now() - from : -1.0;
    }
    // The name the card giving the lasting aura shows: the card whose skill lays that buff.
    static std::string aura_card_name() {
        const auto& data = game::game_data::instance();
        for (const auto& card : data.m_exp_flop)
            if (const game::s_t_skill* skill = data.get_t_skill(card.m_skill_id))
                for (std::int32_t buff : skill->m_buffers)
                    if (buff == aura_buff) return card.get_name(1);
        return "";
    }
    // The path of the dealt card whose name label reads `name`.
    std::string card_named(const std::string& name) {
        for (int i = 0; i < 3; ++i) {
            const std::string card = "sys/ui_root/ui_others/ui_select_card/cards/card" + std::to_string(i);
            const engine::object* label = w.find(card + "/name");
            const auto* text = label ? label->get_component<engine::text>() : nullptr;
            if (!name.empty() && text && label->active_in_hierarchy() && text->get_text() == name) return card;
        }
        return "";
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

    static constexpr std::int32_t aura_buff = 4000600;
    double fell_at = -1.0;  // when the last enemy standing fell, -1 while one stands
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

TEST_F(survival_play, a_cave_run_picks_the_aura_buys_and_places_a_tower_falls_to_the_lich_and_continues_with_the_aura) {
    enter_the_cave();
    fight_round();
    ASSERT_GE(fell_at, 0.0);
    // About two seconds after the last fall the three cards come 0.08 s apart while the units
    // stand still: the hero does not walk on the stick held meanwhile.
    auto& pick = popup<game::ui_select_card>("ui_others/ui_select_card");
    play("axis Horizontal 1\n");
    double shown_at = -1.0, dealt_at[3] = {-1.0, -1.0, -1.0};
    glm::vec3 stood{};
    step_until([&] {
        if (shown_at < 0.0 && shown("ui_others/ui_select_card")) shown_at = now(), stood = hero()->position();
        for (std::size_t i = 0; i < 3; ++i)
            if (dealt_at[i] < 0.0 && i < pick.m_show_cards.size() && pick.m_show_cards[i]) dealt_at[i] = now();
        return dealt_at[2] >= 0.0;
    }, 4.0f);
    EXPECT_LT(glm::distance(hero()->position(), stood), 0.01f) << "the hero walked during the deal";
    play("axis Horizontal 0\n");
    ASSERT_GE(dealt_at[2], 0.0) << "the third card never came";
    EXPECT_NEAR(shown_at - fell_at, 2.0, 0.05);
    EXPECT_NEAR(dealt_at[0], shown_at, 0.001) << "the first card comes with the pick";
    EXPECT_NEAR(dealt_at[1] - dealt_at[0], 0.08, 0.02);
    EXPECT_NEAR(dealt_at[2] - dealt_at[1], 0.08, 0.02);
    EXPECT_TRUE(root->m_game_pause);

    // The card whose name is the aura's, as the screen shows it, not the first dealt.
    const std::string aura = card_named(aura_card_name());
    ASSERT_FALSE(aura.empty()) << "no dealt card shows the aura's name";
    ASSERT_TRUE(tap(aura.substr(std::string("sys/ui_root/").size())));
    EXPECT_NEAR(seconds_until([&] { return enemies() > 0; }, 2.0f), 0.5, 0.05) << "round 2 comes as the pick closes";
    EXPECT_FALSE(shown("ui_others/ui_select_card"));
    EXPECT_TRUE(hero()->m_data->has_buffer(aura_buff));
    EXPECT_EQ(root->m_scene_tile->m_round_index, 2);
    read_story_through();
    gather_coins();
    const int coins = run()->m_coins();
    ASSERT_GE(coins, 30) << "each slime of the first wave drops run coins";

    // The merchant stands by the born cell; the hero walks up and uses it.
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

    // The tower shoots the wave while the hero stands by: a shot takes a fair share of a
    // monster's hit points.
    const auto wave_hp = [&] {
        float sum = 0.0f;
        for (const auto& u : root->m_units)
            if (const game::unit_ex* unit = u.get(); unit && unit->m_camp == 1 && !unit->is_die())
                sum += unit->m_data->get_hp();
        return sum;
    };
    const float hp = wave_hp();
    EXPECT_TRUE(step_until([&] { return wave_hp() < hp - 10.0f; }, 30.0f)) << "the tower never shot";

    // Rounds follow one another, a card picked after each: skeletons once the slimes' and bats'
    // time is over, then the lich.
    std::vector<std::string> rounds;
    for (int round = 2; round < 8 && !find_unit(100104301); ++round) {
        rounds.push_back(root->m_scene_tile->m_record_time_event);
        fight_round();
        ASSERT_TRUE(step_until([&] { return shown("ui_others/ui_select_card"); }, 3.0f)) << "round " << round;
        play("press " + dealt_card() + "\n");
        ASSERT_TRUE(step_until([&] { return enemies() > 0; }, 2.0f)) << "no round after round " << round;
        read_story_through();
        EXPECT_EQ(root->m_scene_tile->m_round_index, round + 1);
    }
    ASSERT_TRUE(find_unit(100104301)) << "the lich's round never came";
    ASSERT_FALSE(rounds.empty());
    EXPECT_EQ(rounds.back(), "wave_skeletons") << ::testing::PrintToString(rounds);

    // The hero walks up to the lich and lets it strike until the hero falls; "continue" brings
    // the hero back to the round's start without the tower, the run's cards kept and the aura
    // on again.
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
    EXPECT_TRUE(hero()->m_data->has_buffer(aura_buff)) << "the aura did not come back";
}

}  // namespace
