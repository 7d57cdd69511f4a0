// The screen manager's openers on the first scene: each hands its arguments to the component at
// its path; without the component or the object it logs "uiNameError " + the path, nothing else.
#include <gtest/gtest.h>

#include <functional>

#include "../core/game_world.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/screens/inventory/ui_select_item.h"
#include "game/screens/login/ui_notice.h"
#include "game/screens/popups/popup_shells.h"
#include "game/screens/story/ui_point.h"
#include "game/screens/popups/reward_list.h"
#include "game/screens/popups/ui_warning.h"
#include "game/screens/popups/ui_accelerate.h"
#include "game/screens/progress/progress_shells.h"
#include "game/screens/progress/ui_challenge.h"
#include "game/screens/popups/ui_buy_food.h"
#include "game/screens/story/ui_npc_talk.h"
#include "game/screens/popups/ui_defeated.h"
#include "game/screens/popups/ui_levelup.h"
#include "game/ui/ui_manager.h"
#include "game/units/core/i_trigger.h"

namespace {

// One started game for one case. Members are built in the order they are declared, and each needs
// those above it: the root comes from the world, the manager and the gold from the root. The gold
// is a stack of 5, which is the "5" the price labels are checked for.
struct booted {
    engine::log::capture log;
    game::testing::game_world g;
    game::sys& root = g.start();
    game::ui_manager& ui = *root.m_ui_manager.get();
    std::shared_ptr<game::item> gold = root.m_item_manager->create_item(1000100, 5, false);
};

// Gives back a text that names the path when the object or its text is missing, so a failed
// comparison says which path was wrong and nothing null is read.
std::string text_at(engine::object& o, const char* path) {
    const engine::object* child = o.find(path);
    const auto* t = child ? child->get_component<engine::text>() : nullptr;
    return t ? t->get_text() : "<no text at " + std::string(path) + ">";
}

struct opener_case {
    const char* path;
    // Runs on a freshly started game in both tests, so it may rely only on what the start and the
    // main screen set up.
    std::function<void(booted&)> open;
    // Reads what the shell holds.
    std::function<void(booted&, engine::object&)> check;
};

// Throws when the component is missing, so the case fails with the object's name before a null
// pointer is used.
template <class C>
C& of(engine::object& o) {
    C* c = o.get_component<C>();
    if (!c) throw std::runtime_error("no component on " + o.name());
    return *c;
}

// The entries capture nothing and get their game as an argument, so both tests can walk the same
// table. A path appears once for each opener or argument form that ends on that screen, as with
// the four entries for the buying popup.
const opener_case cases[] = {
    {"ui_others/ui_confirm_buy", [](booted& b) { b.ui.show_buy_food(); },
     [](booted&, engine::object& o) {
         // The expected title is looked up under its id, so the case holds in whatever language
         // the game starts with.
         EXPECT_EQ(text_at(o, "frame/title"), game::game_data::instance().get_t_language("t_energy_title"));
     }},
    {"ui_others/ui_confirm_buy", [](booted& b) { b.ui.show_buy_gold(); },
     [](booted&, engine::object& o) {
         EXPECT_EQ(text_at(o, "frame/title"), game::game_data::instance().get_t_language("t_gold_01"));
     }},
    {"ui_others/ui_confirm_buy",
     [](booted& b) {
         b.ui.show_confirm_buy(
             "t", "d", b.gold, b.gold, [] { return true; }, [] {});
     },
     [](booted&, engine::object& o) {
         EXPECT_EQ(text_at(o, "frame/title"), "t");
         EXPECT_EQ(text_at(o, "frame/des"), "d");
         // The price shows the count of the item passed as the price, here 5, and the single item
         // form puts one child under the item root.
         EXPECT_EQ(text_at(o, "frame/ok/price"), "5");
         EXPECT_EQ(o.find("frame/item_root")->children().size(), 1u);
     }},
    {"ui_others/ui_confirm_buy",
     [](booted& b) {
         // The list form keeps one entry per element: the same item given twice makes two
         // children, not one merged stack. Both callbacks are null, so showing the popup must not
         // call them.
         b.ui.show_confirm_buy("t", "d", {b.gold, b.gold}, b.gold, nullptr, nullptr);
     },
     [](booted&, engine::object& o) { EXPECT_EQ(o.find("frame/item_root")->children().size(), 2u); }},
    {"ui_others/ui_accelerate",
     [](booted& b) {
         b.ui.show_accelerate("t", "d", *game::date_time::parse("2026-01-02 00:00:00"), 3, b.gold, nullptr,
                              nullptr);
     },
     [](booted&, engine::object& o) {
         EXPECT_EQ(of<game::ui_accelerate>(o).reset_time.to_string(), "2026-01-02 00:00:00");
         // The 3 handed to the opener is the number filled into the counted text, so the label is
         // compared with the same id formatted with 3.
         EXPECT_EQ(text_at(o, "frame/count"), game::game_data::instance().get_t_language("t_localization_262", 3));
         EXPECT_EQ(text_at(o, "frame/ok/price"), "5");
     }},
    {"ui_others/ui_warning", [](booted& b) { b.ui.show_warning(2); },
     [](booted&, engine::object& o) { EXPECT_TRUE(o.find("boss")->active_self()); }},
    {"main_gui/reward_root", [](booted& b) { b.ui.show_reward_list({b.gold}); },
     [](booted&, engine::object& o) { EXPECT_EQ(of<game::reward_list>(o).m_rwards.size(), 1u); }},
    // A board that has its text shows it at once; fetching it is the board's own test.
    {"ui_others/ui_notice",
     [](booted& b) {
         engine::object* board = b.root.m_ui_root->find("ui_others/ui_notice");
         // The second test runs this opener with the board renamed or replaced by a bare object,
         // so both the object and its component may be missing here.
         if (auto* notice = board ? board->get_component<game::ui_notice>() : nullptr) notice->m_init = true;
         b.ui.show_notice();
     },
     [](booted&, engine::object&) {}},
    {"ui_point", [](booted& b) { b.ui.show_point("main_gui/0/bag", game::e_point_type::Circle, [] {}); },
     [](booted& b, engine::object& o) {
         auto& p = of<game::ui_point>(o);
         // This screen keeps the button component found on the object at the path, while the point
         // icon in the next entry keeps the object itself.
         EXPECT_EQ(p.m_target.get(),
                   b.root.m_ui_root->find("main_gui/0/bag")->get_component<engine::button>());
         EXPECT_EQ(p.m_type, game::e_point_type::Circle);
     }},
    {"ui_others/pointicon", [](booted& b) { b.ui.point("main_gui/0/bag"); },
     [](booted& b, engine::object& o) {
         EXPECT_EQ(of<game::pointicon>(o).m_target.get(), b.root.m_ui_root->find("main_gui/0/bag"));
     }},
    {"ui_others/ui_inputname", [](booted& b) { b.ui.show_inputname(); }, [](booted&, engine::object&) {}},
    {"ui_others/ui_task", [](booted& b) { b.ui.show_task(true); }, [](booted&, engine::object&) {}},
    {"ui_others/ui_select_item", [](booted& b) { b.ui.show_select_item([](std::int32_t) {}); },
     [](booted&, engine::object& o) { EXPECT_TRUE(of<game::ui_select_item>(o).m_action); }},
    {"ui_stela", [](booted& b) { b.ui.show_stela(game::e_trigger_type::Bean, "stela_1"); },
     [](booted&, engine::object& o) { EXPECT_EQ(of<game::ui_stela>(o).m_langcode, "stela_1"); }},
    {"ui_stela_normal", [](booted& b) { b.ui.show_stela_normal("stela_2"); },
     [](booted&, engine::object& o) { EXPECT_EQ(of<game::ui_stela_normal>(o).m_langcode, "stela_2"); }},
    {"ui_challenge", [](booted& b) { b.ui.show_challenge(game::game_data::instance().m_chapter.front()); },
     [](booted& b, engine::object& o) {
         // Compared by address: the screen has to point at the entry of the chapter table, and a
         // copy with equal contents would fail.
         EXPECT_EQ(of<game::ui_challenge>(o).m_chapter, &game::game_data::instance().m_chapter.front());
         EXPECT_TRUE(b.ui.is_open("ui_challenge"));
     }},
    {"ui_others/ui_levelup", [](booted& b) { b.ui.show_levelup(1, 3); },
     [](booted&, engine::object& o) { EXPECT_EQ(of<game::ui_levelup>(o).m_level_text->get_text(), "3"); }},
    {"ui_others/ui_npc_talk", [](booted& b) { b.ui.show_npc_talk(game::Constants::SmithNpcId); },
     [](booted&, engine::object& o) {
         EXPECT_EQ(of<game::ui_npc_talk>(o).m_npc->m_unit_id, game::Constants::SmithNpcId);
     }},
    {"ui_defeated", [](booted& b) { b.ui.show_defeated(game::e_defeated_reason::GuardFall); },
     [](booted&, engine::object& o) {
         EXPECT_EQ(of<game::ui_defeated>(o).m_reason, game::e_defeated_reason::GuardFall);
     }},
};

// Throws for a path that the layout does not have, so a wrong entry in the table fails with its
// path and no null reference is made.
engine::object& at(booted& b, const std::string& path) {
    engine::object* o = b.root.m_ui_root->find(path);
    if (!o) throw std::runtime_error("no " + path);
    return *o;
}

TEST(openers, hand_their_arguments_to_the_component_at_their_path_and_show_it) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case gets a game of its own, so a screen opened or a reward queued by one case
        // cannot make a later one pass.
        booted b;
        b.ui.show_main_gui();
        engine::object& target = at(b, c.path);
        // The HUD's reward list is always on: its opener only queues.
        const bool always_on = std::string_view(c.path) == "main_gui/reward_root";
        // Switched off first, so finding it active afterwards proves that the opener switched it
        // on and not the layout.
        if (!always_on) target.set_active(false);
        c.open(b);
        EXPECT_TRUE(target.active_self());
        c.check(b, target);
        EXPECT_FALSE(b.log.contains("uiNameError"));
    }
}

TEST(openers, without_the_component_or_the_object_log_the_path_and_do_nothing_else) {
    // The two rounds reach the two ways to fail: in the first the path finds an object that lacks
    // the component, in the second it finds nothing.
    for (const bool keep_an_object : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.path) +
                         (keep_an_object ? " without its component" : " without its object"));
            booted b;
            b.ui.show_main_gui();
            engine::object& real = at(b, c.path);
            real.set_active(false);
            // Renaming takes the real screen off its path but keeps it alive in the tree, so the
            // test can still see whether anything switched it on. The lookup above has to come
            // before this.
            real.set_name("moved_away");
            engine::object* bare = nullptr;
            if (keep_an_object) {
                // Takes the last part of the path: "ui_others/ui_task" gives "ui_task". A path
                // without a slash, such as "ui_stela", makes rfind return npos, and npos + 1 wraps
                // to 0, so the whole name is kept.
                const std::string name = std::string(c.path).substr(std::string(c.path).rfind('/') + 1);
                bare = &real.parent()->create_child(name);
                // Starts switched off, so an opener that shows the object before it looks for the
                // component is caught below.
                bare->set_active(false);
            }
            c.open(b);
            EXPECT_TRUE(b.log.contains(std::string("uiNameError ") + c.path));
            EXPECT_FALSE(real.active_self());
            if (bare) {
                EXPECT_FALSE(bare->active_self());
            }
            // The main screen was opened before the opener ran, so it must still be open: a failed
            // opener may not close what is already showing.
            EXPECT_TRUE(b.ui.is_open("main_gui"));
        }
    }
}

}  // namespace
