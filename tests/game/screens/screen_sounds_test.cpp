// What the level-up pick, the card shop and the settings screen play, step by step as a player
// goes through them: the sounds started on the root's own sources, in order, named by their
// sound-table ids.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/store/kv_store.h"
#include "game/world/scene_manager.h"
#include "survival/survival_screens_fixture.h"

namespace hero_test {
namespace {

// A tip's own clip, not a sound-table row.
constexpr const char* tip_clip = "sound/ui/show_tip";

class screen_sounds : public survival_screens {
protected:
    void SetUp() override {
        survival_screens::SetUp();
        // Sound 40 shares sound 1's clip in the sample table: here it has one of its own, so the
        // two cannot be taken for each other.
        game::game_data::instance().m_sound.put("40", {"40", "ask to go home", "sound/ui/setup"});
    }

    struct step {
        const char* what;
        std::function<void()> act;
        float then;                       // seconds played after the act
        std::vector<std::string> played;  // the clips started meanwhile, in order
    };

    // The clips of these sound-table ids, in order.
    static std::vector<std::string> sounds(std::initializer_list<std::int32_t> ids) {
        std::vector<std::string> clips;
        for (std::int32_t id : ids) clips.push_back(game::game_data::instance().get_t_sound(std::to_string(id)).model);
        return clips;
    }
    // The clips of the root's own sources (the music source aside), oldest first. A one-shot
    // source stays for a second past its clip, longer than each step lasts.
    std::vector<std::string> started() const {
        std::vector<std::string> clips;
        for (const engine::audio_source* s : root->owner().get_components<engine::audio_source>())
            if (s != root->m_play_mus()) clips.push_back(s->m_clip);
        return clips;
    }
    void play_steps(const std::vector<step>& steps) {
        for (const step& s : steps) {
            SCOPED_TRACE(s.what);
            seconds(1.5f);  // the sounds of the step before are over
            const std::size_t before = started().size();
            s.act();
            seconds(s.then);
            const std::vector<std::string> now = started();
            ASSERT_GE(now.size(), before);
            EXPECT_EQ(std::vector<std::string>(now.begin() + static_cast<std::ptrdiff_t>(before), now.end()), s.played);
        }
    }
    void tap(const std::string& path) { EXPECT_TRUE(press(path)) << path; }
};

TEST_F(screen_sounds, the_pick_deals_with_118_a_card_then_2_and_a_pick_plays_117) {
    const std::string cards = "ui_others/ui_select_card/cards/card";
    play_steps({
        {"a deal", [&] { ui->show_select_card(2); }, 0.5f, sounds({118, 118, 118, 2})},
        {"a pick", [&] { tap(cards + "1"); }, 1.0f, sounds({117})},
        {"a pick mid-deal ends the deal",
         [&] {
             ui->show_select_card(2);
             tap(cards + "0");
         },
         1.0f, sounds({118, 117})},
    });
}

TEST_F(screen_sounds, the_shop_deals_with_104_a_card_then_2_buys_with_105_and_its_buttons_play_2) {
    const std::string shop = "ui_others/ui_buy_card/";
    std::vector<std::string> tip_then_2 = {tip_clip};
    tip_then_2.push_back(sounds({2}).front());
    play_steps({
        {"the first deal ever",
         [&] {
             run->set_coins(40);
             ui->show_buy_card();
         },
         0.5f, sounds({104, 2})},
        {"a purchase", [&] { tap(shop + "cards/card2"); }, 0.6f, sounds({105})},
        // The re-deal's own sound comes once its first card is in.
        {"a paid re-deal", [&] { tap(shop + "reset/button"); }, 0.5f, sounds({104, 2, 104, 104, 2})},
        {"a lock", [&] { tap(shop + "cards/card0/lock/on"); }, 0.1f, sounds({2})},
        {"an unlock", [&] { tap(shop + "cards/card0/lock/off"); }, 0.1f, sounds({2})},
        {"a card too dear",
         [&] {
             run->set_coins(0);
             tap(shop + "cards/card0");
         },
         0.1f, {tip_clip}},
        {"a re-deal too dear", [&] { tap(shop + "reset/button"); }, 0.1f, tip_then_2},
        {"closing", [&] { tap(shop + "close"); }, 0.1f, sounds({2})},
    });
}

TEST_F(screen_sounds, the_settings_cancel_with_1_close_with_2_and_ask_the_way_home_with_40) {
    const game::s_t_main_chapter* dungeon = game::game_data::instance().get_t_main_chapter(2);
    ASSERT_TRUE(dungeon);
    ASSERT_TRUE(root->m_scene_tile->create_map(*dungeon, "0", "rope"));
    const auto open = [&] {
        screen("ui_setup_gui").set_active(true);
        frame();
    };
    const std::string buttons = "ui_setup_gui/frame/button_root/";
    play_steps({
        // Each group's chosen toggle comes on as the screen first starts.
        {"the first opening", open, 0.1f, sounds({1, 1, 1})},
        {"cancel",
         [&] {
             open();
             tap(buttons + "cancel");
         },
         0.1f, sounds({1})},
        {"ok",
         [&] {
             open();
             tap(buttons + "ok");
         },
         0.1f, sounds({2})},
        {"the way home asked", [&] {
             open();
             tap(buttons + "return");
         },
         0.1f, sounds({40})},
        // The confirm's own sound follows its action's.
        {"the way home taken", [&] { tap("ui_double_select/frame/ok"); }, 0.1f, sounds({2, 1})},
    });
}

}  // namespace
}  // namespace hero_test
