// The daily stamina and gold purchases through the confirm-purchase dialog's own buttons, on a
// store file: a press that buys commits once, whole; a refused one changes and saves nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "../../profile/progress_world.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/tables/items.h"
#include "game/ui/ui_manager.h"

namespace {

using namespace profile_test;
using game::e_res_slot;
namespace fs = std::filesystem;

// The process id in the directory keeps test processes running side by side apart. Removing a file
// that does not exist is no error, so the first run passes here too.
fs::path temp_store(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("delve_purchases_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / name;
    // The -wal and -shm files belong to the SQLite database beside them; one left from an earlier
    // run could bring old pages into a new store.
    for (const char* end : {"", "-wal", "-shm"}) fs::remove(file.string() + end);
    return file;
}

// A started game on a store file with a hero, tips recorded.
struct shop_world {
    // Declared before the world, so it captures the start-up's log lines and outlives the world.
    engine::log::capture log;
    profile_world w;
    recording_tips* tips;
    explicit shop_world(const fs::path& file) : w("", file) {
        tips = &w.g.w.create_object("tips").add_component<recording_tips>();
        w.root->m_taps = tips;
        w.make_hero();
        w.g.frames(2);
    }
    game::player& p() { return *w.profile; }
    game::ui_manager& ui() { return *w.root->m_ui_manager; }
    engine::object& dialog() { return *w.root->m_ui_root->find("ui_others/ui_confirm_buy"); }
    std::string text(const char* path) { return dialog().find(path)->get_component<engine::text>()->get_text(); }
    // click() returning true says the button took the press, not that anything was bought: refused
    // purchases pass here as well.
    void press_ok() { ASSERT_TRUE(dialog().find("frame/ok")->get_component<engine::button>()->click()); }
    // Takes off the whole balance before adding, so the result is n whatever the start-up gave.
    void set_diamonds(std::int32_t n) {
        p().sub_res(e_res_slot::e_res_slot_diamond, p().get_res(e_res_slot::e_res_slot_diamond));
        p().add_res(e_res_slot::e_res_slot_diamond, n);
    }
    std::string lang(const char* key) { return w.data().get_t_language(key); }
};

TEST(purchases, stamina_is_bought_up_to_the_vip_limit_at_the_price_of_each_purchase) {
    struct case_t {
        // Written straight into the profile, so a row needs no earlier purchases: 1 done leaves 2
        // of 3 and costs 40.
        std::int32_t done;  // purchases made today
        const char* left;
        std::int32_t price;  // diamonds shown
        bool bought;
    };
    // VIP 0 allows 3 a day; the price rows give 20, 40, 60, and past the table its last row.
    const case_t cases[] = {{0, "3/3", 20, true}, {1, "2/3", 40, true}, {2, "1/3", 60, true}, {3, "0/3", 80, false}};
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.done);
        shop_world s(temp_store("stamina.db"));
        // The "3/3" to "0/3" texts below rest on this table value; if the table changes, the test
        // stops here rather than at a puzzling label.
        ASSERT_EQ(s.p().get_t_vip()->m_stamina_num, 3);
        s.p().m_buy_food_count = c.done;
        s.set_diamonds(500);
        const std::int32_t food = s.p().get_res(e_res_slot::e_res_slot_food);
        s.ui().show_buy_food();
        ASSERT_TRUE(s.dialog().active_self());
        EXPECT_EQ(s.text("frame/title"), s.lang("t_energy_title"));
        EXPECT_EQ(s.text("frame/des"), s.w.data().get_t_language("t_energy_desc_01", std::string(c.left)));
        EXPECT_EQ(s.text("frame/ok/price"), std::to_string(c.price));
        // Read after the dialog is open, so the difference below belongs to the press alone.
        const auto commits = s.w.g.store.commit_count();
        s.press_ok();
        EXPECT_EQ(s.p().m_buy_food_count, c.done + (c.bought ? 1 : 0));
        // With 1 done the press leaves 500 - 40 = 460 diamonds and 50 more food; with 3 done both
        // stay as they were, although 500 would cover the price of 80.
        EXPECT_EQ(s.p().get_res(e_res_slot::e_res_slot_diamond), 500 - (c.bought ? c.price : 0));
        EXPECT_EQ(s.p().get_res(e_res_slot::e_res_slot_food), food + (c.bought ? 50 : 0));
        // A purchase closes the dialog; a refusal leaves it open and shows the tip checked below.
        EXPECT_EQ(s.dialog().active_self(), !c.bought);
        EXPECT_EQ(s.w.g.store.commit_count(), commits + (c.bought ? 1 : 0)) << "one commit per purchase";
        EXPECT_EQ(s.tips->showed(s.lang("100101")), !c.bought);
    }
}

TEST(purchases, too_few_diamonds_buy_nothing_and_save_nothing) {
    shop_world s(temp_store("short.db"));
    // One short of the first price of 20, so the balance is the reason for the refusal, not the
    // daily limit.
    s.set_diamonds(19);
    s.ui().show_buy_food();
    const auto commits = s.w.g.store.commit_count();
    s.press_ok();
    // The tip has the item's name filled in, so the expected text takes it from the item table in
    // the current language.
    const std::string diamond_name = s.w.items->create_item(game::Constants::DiamondId, 1, false)->m_name();
    EXPECT_TRUE(s.tips->showed(s.w.data().get_t_language("100107", diamond_name)));
    EXPECT_EQ(s.p().m_buy_food_count, 0);
    EXPECT_EQ(s.p().get_res(e_res_slot::e_res_slot_diamond), 19);
    EXPECT_EQ(s.w.g.store.commit_count(), commits);
    EXPECT_TRUE(s.dialog().active_self());
}

TEST(purchases, gold_is_sixty_minutes_of_the_chapter_at_one_price_and_refused_at_camp) {
    shop_world s(temp_store("gold.db"));
    s.p().m_main_chapter_id = 2;  // 12 gold a minute
    s.set_diamonds(100);
    // The second round shows that the price stays at 10, unlike that of stamina: 100 - 2 * 10
    // leaves the 80 checked after the loop.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::int32_t gold = s.p().get_res(e_res_slot::e_res_slot_gold);
        s.ui().show_buy_gold();
        EXPECT_EQ(s.text("frame/title"), s.lang("t_gold_01"));
        EXPECT_EQ(s.text("frame/ok/price"), "10");
        s.press_ok();
        // 60 minutes at 12 gold make 720.
        EXPECT_EQ(s.p().get_res(e_res_slot::e_res_slot_gold), gold + 720);
        EXPECT_EQ(s.p().m_buy_gold_count, i + 1);
    }
    EXPECT_EQ(s.p().get_res(e_res_slot::e_res_slot_diamond), 80);
    // The camp earns no gold: nothing to sell.
    s.p().m_main_chapter_id = 1;
    s.ui().show_buy_gold();
    const auto commits = s.w.g.store.commit_count();
    s.press_ok();
    EXPECT_EQ(s.p().m_buy_gold_count, 2);
    EXPECT_EQ(s.p().get_res(e_res_slot::e_res_slot_diamond), 80);
    EXPECT_EQ(s.w.g.store.commit_count(), commits);
    // Ties the refusal to the empty goods; 80 diamonds would have paid the price.
    EXPECT_TRUE(s.log.contains("daily purchase refused: goods of 0"));
}

TEST(purchases, a_chapter_past_the_table_takes_the_highest_row_below_it) {
    shop_world s(temp_store("past.db"));
    s.p().m_main_chapter_id = 40;
    s.ui().show_buy_gold();
    // The log names the row used instead, and the single item below shows that the dialog still
    // has goods to offer.
    EXPECT_TRUE(s.log.contains("no main chapter 40, chapter 4 used"));
    EXPECT_EQ(s.dialog().find("frame/item_root")->children().size(), 1u);
}

}  // namespace
