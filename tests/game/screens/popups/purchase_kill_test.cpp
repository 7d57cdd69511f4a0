// A stamina purchase killed at its saves: a child process starts the game on a store file and
// presses the dialog's ok; it dies inside the press (at a save asked there, or just before the
// press commits) or right after. The reopened file holds all of price, goods and count, or none.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <pugixml.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "../../profile/profile_world.h"
#include "engine/core/log.h"
#include "engine/store/kv_store.h"
#include "engine/ui/button.h"
#include "game/data/constants.h"
#include "game/ui/ui_manager.h"

namespace {

using namespace profile_test;
using game::e_res_slot;
namespace fs = std::filesystem;

struct stored_profile {
    std::int64_t diamonds = -1, food = -1, count = -1;
};

stored_profile read_back(const fs::path& file) {
    engine::kv_store s;
    pugi::xml_document doc;
    stored_profile out;
    if (!s.open(file) || !doc.load_string(s.get_string("save1").c_str())) return out;
    const pugi::xml_node root = doc.child("player");
    std::string res = root.attribute("res").value();
    auto slot = [&](int n) {
        std::string r = res;
        for (int i = 0; i < n; ++i) r.erase(0, r.find('|') + 1);
        return std::stoll(r);
    };
    out.diamonds = slot(static_cast<int>(e_res_slot::e_res_slot_diamond));
    out.food = slot(static_cast<int>(e_res_slot::e_res_slot_food));
    out.count = root.attribute("buy_food_count").as_llong(-1);
    return out;
}

enum class kill_at { inside_the_press, before_its_commit, after_the_press };

// In the child: the real start-up on `file`, 500 diamonds saved, then one stamina purchase.
[[noreturn]] void buy_and_die(const fs::path& file, kill_at when) {
    engine::log::capture quiet;
    profile_world w("", file);
    w.make_hero();
    w.g.frames(2);
    game::player& p = *w.profile;
    p.add_res(e_res_slot::e_res_slot_diamond, 500 - p.get_res(e_res_slot::e_res_slot_diamond));
    p.save();
    w.g.frames(1);
    game::ui_manager& ui = *w.root->m_ui_manager;
    if (when == kill_at::inside_the_press) {
        // The same dialog and press, its follow-up dying after the charge and grant were saved.
        ui.show_confirm_buy("t", "d", w.make(game::Constants::FoodId, 50), w.make(diamond, 20), [] { return true; },
                            [&] {
                                p.m_buy_food_count += 1;
                                p.save();
                                raise(SIGKILL);
                            });
    } else {
        ui.show_buy_food();
    }
    auto* ok = w.root->m_ui_root->find("ui_others/ui_confirm_buy/frame/ok")->get_component<engine::button>();
    if (when == kill_at::before_its_commit) {
        engine::store_batch outer(w.g.store);
        w.g.store.before_commit("kill", [] { raise(SIGKILL); });
        ok->click();
        outer.close();
    } else {
        ok->click();
    }
    raise(SIGKILL);
    _exit(9);
}

TEST(purchase_kill, a_purchase_killed_at_any_of_its_saves_keeps_all_of_it_or_none) {
    const fs::path dir = fs::temp_directory_path() / ("delve_purchase_kill_" + std::to_string(getpid()));
    fs::create_directories(dir);
    struct case_t {
        const char* label;
        kill_at when;
        bool kept;
    };
    const case_t cases[] = {
        {"inside the press", kill_at::inside_the_press, false},
        {"before the press commits", kill_at::before_its_commit, false},
        {"after the press", kill_at::after_the_press, true},
    };
    std::int64_t food_after[2] = {-1, -1};  // by kept
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path file = dir / "profile.db";
        for (const char* end : {"", "-wal", "-shm"}) fs::remove(file.string() + end);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) buy_and_die(file, c.when);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        const stored_profile s = read_back(file);
        ASSERT_EQ(s.diamonds, c.kept ? 480 : 500) << "the saved 500 before the press";
        EXPECT_EQ(s.count, c.kept ? 1 : 0);
        food_after[c.kept] = s.food;
        if (food_after[!c.kept] >= 0) {
            EXPECT_EQ(food_after[1] - food_after[0], 50) << "the goods go with the price";
        }
    }
}

}  // namespace
