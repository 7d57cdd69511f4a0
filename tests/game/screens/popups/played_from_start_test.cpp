// The purchase dialogs, the reward popup, the level-up and the defeat screen played from the
// game's real start-up on a data folder, as a player reaches them: the login's buttons into the
// camp, the camp's board into the first chapter, then presses from an input script. A saved
// chapter-2 profile is the fixture. The openers of the resource bar's "+" buttons and of a
// claimed reward are called as those screens will call them, and knights are made beside the
// hero where the chapter's own monsters do not come for it yet (none of it built yet);
// everything after that is the game's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "../../app/fresh_game.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/store/kv_store.h"
#include "engine/ui/text.h"
#include "game/combat/skill.h"
#include "game/combat/skill_manager.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/data/tables/world.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_tips.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace {

namespace fs = std::filesystem;
using game::e_res_slot;

std::string fixture(const std::string& name) {
    std::ifstream in(DELVE_TEST_DIR "/game/screens/popups/fixtures/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A data folder holding `document` as the saved profile, removed at the end.
class saved_profile {
public:
    explicit saved_profile(const std::string& document) {
        engine::kv_store store;
        EXPECT_TRUE(store.open(m_folder.path() / "store.db"));
        store.set_string("save1", document);
        EXPECT_TRUE(store.save());
    }
    const fs::path& path() const { return m_folder.path(); }

private:
    fresh_game::data_folder m_folder;
};

// One run of the game on the folder: booted, through the login into the camp.
class session : public fresh_game::booted_game {
public:
    explicit session(const fs::path& data) : booted_game(data) {
        if (!booted()) {
            ADD_FAILURE() << boot_error();
            return;
        }
        const auto in_camp = enter_camp();
        EXPECT_TRUE(in_camp);
        ok = in_camp;
        step(60);
    }

    // Runs a script to its end, then a frame.
    void play(const std::string& script) { ASSERT_TRUE(run_script(script, 40.0f)); }
    void press(const std::string& path) { play("press sys/ui_root/" + path + "\n"); }
    std::string text(const std::string& path) const {
        const engine::object* o = w.find("sys/ui_root/" + path);
        const auto* t = o ? o->get_component<engine::text>() : nullptr;
        return t ? t->get_text() : "";
    }
    bool at_camp() const { return root && root->m_player && root->m_player->m_at_home; }
    game::player& p() const { return *root->m_player; }
    std::int32_t res(e_res_slot s) const { return p().get_res(s); }
    // The newest tip line, or empty.
    std::string last_tip() const {
        std::string out;
        for (const auto& line : root->m_taps->m_taps)
            if (const engine::object* l = line.get(); l && !l->is_destroying())
                if (const engine::object* t = l->find("back/text"))
                    out = t->get_component<engine::text>()->get_text();
        return out;
    }
    // The saved profile's root element.
    pugi::xml_node saved() {
        m_saved.load_string(
            w.service<engine::kv_store>().get_string(game::game_data::instance().m_save_id()).c_str());
        return m_saved.child("player");
    }

    bool ok = false;

private:
    pugi::xml_document m_saved;
};

std::string lang(const std::string& key, const std::string& arg = "") {
    return arg.empty() ? game::game_data::instance().get_t_language(key)
                       : game::game_data::instance().get_t_language(key, arg);
}

// One daily offer of the resource bar: its opener, the count it keeps, what it gives.
struct offer {
    const char* name;
    void (game::ui_manager::*open)();
    const char* des;
    const char* count_attribute;  // in the saved profile
    e_res_slot goods;
    std::int32_t goods_each;
    std::int32_t prices[3];
};

const offer offers[] = {
    {"stamina",
     &game::ui_manager::show_buy_food,
     "t_energy_desc_01",
     "buy_food_count",
     e_res_slot::e_res_slot_food,
     50,
     {20, 40, 60}},
    // Chapter 2 makes 12 gold a minute: 60 minutes of it for 10 diamonds each time.
    {"gold",
     &game::ui_manager::show_buy_gold,
     "t_gold_03",
     "buy_gold_count",
     e_res_slot::e_res_slot_gold,
     720,
     {10, 10, 10}},
};

constexpr const char* dialog = "ui_others/ui_confirm_buy";

TEST(played_from_start, stamina_and_gold_are_bought_to_the_vip_limit_and_the_counts_outlive_a_restart) {
    saved_profile data(fixture("chapter_2_profile.xml"));
    std::int32_t diamonds_left = 0;
    {
        session s(data.path());
        ASSERT_TRUE(s.ok);
        ASSERT_EQ(s.p().m_main_chapter_id, 2);
        ASSERT_EQ(s.p().m_vip(), 0) << "three of each a day";
        for (const offer& o : offers) {
            SCOPED_TRACE(o.name);
            for (int bought = 0; bought <= 3; ++bought) {
                SCOPED_TRACE(bought);
                (s.root->m_ui_manager.get()->*o.open)();
                ASSERT_TRUE(s.shown(dialog));
                EXPECT_EQ(s.text(std::string(dialog) + "/frame/des"),
                          lang(o.des, std::to_string(3 - bought) + "/3"));
                const std::int32_t diamonds = s.res(e_res_slot::e_res_slot_diamond), goods = s.res(o.goods);
                s.press(std::string(dialog) + "/frame/ok");
                if (bought == 3) {
                    EXPECT_EQ(s.last_tip(), lang("100101")) << "refused past the limit";
                    EXPECT_EQ(s.res(e_res_slot::e_res_slot_diamond), diamonds);
                    EXPECT_EQ(s.res(o.goods), goods);
                    EXPECT_EQ(s.saved().attribute(o.count_attribute).as_int(), 3);
                    s.press(std::string(dialog) + "/frame/cancel");
                    continue;
                }
                EXPECT_FALSE(s.shown(dialog));
                EXPECT_EQ(s.res(e_res_slot::e_res_slot_diamond), diamonds - o.prices[bought]);
                EXPECT_EQ(s.res(o.goods), goods + o.goods_each);
                const pugi::xml_node saved = s.saved();
                EXPECT_EQ(saved.attribute(o.count_attribute).as_int(), bought + 1);
                // The goods come through the reward popup, closed by its button.
                ASSERT_TRUE(s.shown("ui_others/ui_add_reward"));
                s.press("ui_others/ui_add_reward/button");
                EXPECT_FALSE(s.shown("ui_others/ui_add_reward"));
            }
        }
        diamonds_left = s.res(e_res_slot::e_res_slot_diamond);
        EXPECT_EQ(diamonds_left, 500 - 20 - 40 - 60 - 3 * 10);
    }
    session again(data.path());
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.res(e_res_slot::e_res_slot_diamond), diamonds_left);
    for (const offer& o : offers) {
        SCOPED_TRACE(o.name);
        (again.root->m_ui_manager.get()->*o.open)();
        EXPECT_EQ(again.text(std::string(dialog) + "/frame/des"), lang(o.des, "0/3"));
        again.press(std::string(dialog) + "/frame/ok");
        EXPECT_EQ(again.last_tip(), lang("100101"));
        EXPECT_EQ(again.res(e_res_slot::e_res_slot_diamond), diamonds_left);
        again.press(std::string(dialog) + "/frame/cancel");
    }
}

TEST(played_from_start, a_claimed_reward_gives_its_experience_on_closing_and_the_level_up_grants_and_saves) {
    std::string document = fixture("chapter_2_profile.xml");
    document.replace(document.find("level=\"5\""), 9, "level=\"3\"");
    saved_profile data(document);
    session s(data.path());
    ASSERT_TRUE(s.ok);
    game::unit_data& hero = *s.p().m_unit->m_data;
    ASSERT_EQ(hero.m_level, 3);
    const auto& data_tables = game::game_data::instance();
    const std::int32_t to_five = data_tables.get_t_exp(4)->m_exp + data_tables.get_t_exp(5)->m_exp;
    const std::int32_t gold = s.res(e_res_slot::e_res_slot_gold),
                       diamonds = s.res(e_res_slot::e_res_slot_diamond);
    auto& items = *s.root->m_item_manager;
    s.root->show_add_reward({items.create_item(game::Constants::GoldId, 300, false),
                             items.create_item(game::Constants::ExpId, to_five, false)},
                            true, nullptr);
    ASSERT_TRUE(s.shown("ui_others/ui_add_reward"));
    EXPECT_EQ(s.res(e_res_slot::e_res_slot_gold), gold + 300) << "at once";
    EXPECT_EQ(s.saved().attribute("held_exp").as_int(), to_five);
    s.press("ui_others/ui_add_reward/button");
    EXPECT_EQ(hero.m_level, 5);
    ASSERT_TRUE(s.shown("ui_others/ui_levelup"));
    EXPECT_EQ(s.text("ui_others/ui_levelup/frame/level"), "5");
    // Levels 4 and 5 give 25 diamonds and 6 + 7 potions, granted as the popup opens.
    EXPECT_EQ(s.res(e_res_slot::e_res_slot_diamond), diamonds + 25);
    const pugi::xml_node saved = s.saved();
    EXPECT_EQ(saved.attribute("level").as_int(), 5);
    EXPECT_EQ(saved.attribute("held_exp").as_int(), 0);
    std::int32_t potions = 0;
    for (const pugi::xml_node it : saved.child("items").children("item"))
        if (it.attribute("id").as_int() == 200100) potions += it.attribute("num").as_int();
    EXPECT_EQ(potions, 13);
    s.press("ui_others/ui_levelup/button");
    EXPECT_FALSE(s.shown("ui_others/ui_levelup"));
}

// A knight made beside the hero (the map's own monsters do not come for it yet) strikes it down;
// the defeat screen then shows its buttons.
void beaten(session& s) {
    game::unit_ex& hero = *s.p().m_unit;
    game::unit_ex* knight = s.root->create_unit(100103201);
    ASSERT_NE(knight, nullptr);
    knight->owner().get_transform().set_position(hero.position() + glm::vec3(0.0f, 0.0f, 1.5f));
    for (int i = 0; i < 1000 && !hero.is_die(); ++i) {
        auto blow = game::skill_manager::create_skill(20000500, 1);
        blow->m_release = knight;
        hero.m_invincibility_time = 0.0f;  // a blow each, as if each came after the last one's grace
        blow->release(hero, hero.get_name_pos(), 1.0f, "hit", "", true, 10.0f);
    }
    ASSERT_TRUE(hero.is_die());
    for (int i = 0; i < 3 * 60 && !s.shown("ui_defeated/button_root"); ++i) s.step(1);
    ASSERT_TRUE(s.shown("ui_defeated/button_root"));
}

TEST(played_from_start, in_the_first_chapter_a_paid_revive_then_home_weakened_and_saved) {
    std::string document = fixture("chapter_2_profile.xml");
    document.replace(document.find("level=\"5\""), 9, "level=\"12\"");  // weakness comes from level 10
    saved_profile data(document);
    session s(data.path());
    ASSERT_TRUE(s.ok);
    // The camp's mine board, by the HUD's second button once the hero is down its rope, then the
    // chapter screen's enter.
    for (int i = 0; i < 10 * 60 && !s.shown("ui_main_chapter"); i += 30) {
        s.step(30);
        if (s.shown("main_gui/right_bottom/0/second")) s.press("main_gui/right_bottom/0/second");
    }
    ASSERT_TRUE(s.shown("ui_main_chapter"));
    s.press("ui_main_chapter/enter");
    for (int i = 0; i < 600 && s.at_camp(); ++i) s.step(1);
    ASSERT_FALSE(s.at_camp());
    s.step(120);
    const std::int32_t deaths = s.p().m_die_times, diamonds = s.res(e_res_slot::e_res_slot_diamond);
    ASSERT_EQ(s.p().get_t_vip()->m_reborn_num, 1) << "VIP 0 allows one paid revive a run";

    beaten(s);
    ASSERT_TRUE(s.shown("ui_defeated/button_root/revive"));
    s.press("ui_defeated/button_root/revive");
    s.step(150);
    EXPECT_EQ(s.res(e_res_slot::e_res_slot_diamond),
              diamonds - game::game_data::instance().get_t_price(1)->m_reborn_price);
    EXPECT_FALSE(s.p().m_unit->is_die());
    EXPECT_EQ(s.p().m_reborn_count, 1);
    EXPECT_FALSE(s.root->m_game_pause);

    // The continue is played on the arena (defeat_run_test): this chapter begins no round, so
    // nothing is recorded to go back to.
    beaten(s);
    EXPECT_FALSE(s.shown("ui_defeated/button_root/revive")) << "the one paid revive is spent";
    s.press("ui_defeated/button_root/home");
    EXPECT_FALSE(s.shown("ui_defeated"));
    for (int i = 0; i < 600 && !s.at_camp(); ++i) s.step(1);
    EXPECT_TRUE(s.at_camp());
    EXPECT_EQ(s.p().m_die_times, deaths + 1);
    EXPECT_TRUE(s.p().m_weak());
    const pugi::xml_node saved = s.saved();
    EXPECT_EQ(saved.attribute("die_times").as_int(), deaths + 1);
    EXPECT_STREQ(saved.attribute("weak").value(), "True");
}

}  // namespace
