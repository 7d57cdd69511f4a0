// The picture guide of the first adventure and the pointing icon, on the started game's screens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../core/game_world.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect.h"
#include "game/data/game_data.h"
#include "game/ui/point.h"
#include "game/ui/ui_guide.h"
#include "game/ui/ui_manager.h"

namespace {

using game::e_language;

// Boots the whole game for each case and checks the picture guide and the pointing icon by looking
// up screen objects by path. The guide tests call show on the started game and read which pages
// are open, which picture they carry and what the close button does. The icon tests build on the
// same start: they open the HUD, point at its bag button, play the player's input one frame at a
// time and read after each frame whether the icon is still up.
struct started {
    engine::log::capture log;
    game::testing::game_world g;
    // Starting happens in the initialiser, so the order of these members matters: the log and the
    // world must exist before root, and root before ui.
    game::sys& root = g.start();
    game::ui_manager& ui = *root.m_ui_manager.get();
    engine::object& at(const char* path) {
        engine::object* found = root.m_ui_root->find(path);
        // A wrong path fails the test with the path in the message instead of dereferencing null.
        if (!found) throw std::runtime_error(std::string("no ") + path);
        return *found;
    }
};

TEST(ui_guide, show_opens_one_page_and_a_close_button_that_closes_the_guide) {
    struct page_case {
        const char* name;
        bool main, task;
        bool logged;
    };
    // Only the named page may be open afterwards. The unknown name opens none, logs the path it
    // missed and still gets a close button that works.
    const page_case cases[] = {
        {"task", false, true, false},
        {"main", true, false, false},
        {"no_such_page", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so the page opened by one is not still open in the next.
        started s;
        engine::object& guide = s.at("ui_guide");
        s.at("ui_guide/main").set_active(true);  // left open by an earlier showing
        engine::button* close = s.root.m_guide->show(c.name);
        EXPECT_TRUE(guide.active_self());
        EXPECT_EQ(s.at("ui_guide/main").active_self(), c.main);
        EXPECT_EQ(s.at("ui_guide/task").active_self(), c.task);
        EXPECT_TRUE(s.at("ui_guide/close").active_self()) << "the close button always shows";
        EXPECT_EQ(s.log.contains(std::string("uiNameError ui_guide/") + c.name), c.logged);
        ASSERT_EQ(close, s.at("ui_guide/close").get_component<engine::button>());
        std::string why;
        // Goes through the press of the real button by its full path, so the action that show
        // attached to it is what closes the guide.
        ASSERT_TRUE(engine::press(s.g.w, "sys/ui_root/ui_guide/close", why)) << why;
        EXPECT_FALSE(guide.active_self());
        // A further frame shows that nothing opens the guide again.
        s.g.frames(1);
        EXPECT_FALSE(guide.active_self());
    }
}

TEST(ui_guide, a_second_showing_replaces_the_close_action_rather_than_adding_one) {
    started s;
    engine::button* close = s.root.m_guide->show("task");
    ASSERT_TRUE(close);
    EXPECT_EQ(s.root.m_guide->show("main"), close);
    // With one action per showing the list would grow each time the guide opens; two showings must
    // still leave one.
    EXPECT_EQ(close->on_click().size(), 1u);
}

TEST(ui_guide, both_pages_show_the_guide_picture_of_the_current_language) {
    const std::pair<e_language, const char*> cases[] = {{e_language::English, "ui/image/en/main_guide"},
                                                        {e_language::Simplified, "ui/image/cn/main_guide"},
                                                        {e_language::Tranditional, "ui/image/ft/main_guide"}};
    for (const auto& [language, picture] : cases) {
        SCOPED_TRACE(picture);
        started s;
        // Set after the start and before show, so a picture chosen once at start-up would fail
        // here.
        game::game_data::instance().m_language = language;
        s.root.m_guide->show("task");
        // Only the task page was asked for, yet the main page must have changed its picture as
        // well.
        for (const char* page : {"ui_guide/main", "ui_guide/task"})
            EXPECT_EQ(s.at(page).get_component<engine::raw_image>()->texture_asset(), picture) << page;
    }
}

TEST(ui_guide, without_a_close_button_it_shows_the_page_and_returns_none) {
    started s;
    s.g.w.destroy(s.at("ui_guide/close"));
    // Lets the destroyed button leave the screen before the guide looks for it.
    s.g.frames(1);
    EXPECT_EQ(s.root.m_guide->show("task"), nullptr);
    EXPECT_TRUE(s.at("ui_guide/task").active_self());
    EXPECT_TRUE(s.log.contains("uiNameError ui_guide/close"));
}

// The icon over the HUD's bag button, and what the player does in the frames after.
struct pointing : started {
    pointing() {
        g.w.service<engine::pointer_dispatch>();
        // The HUD has to be open before point is called, since a path that finds nothing leaves
        // the icon hidden.
        ui.show_main_gui();
        g.frames(1);
        ui.point("main_gui/0/bag");
    }
    glm::vec2 centre_of(const char* path) {
        const engine::rectangle r = at(path).get_component<engine::rect>()->screen_rect();
        // A rectangle starting at (100, 40) with size (60, 20) has its centre at (130, 50).
        return r.min + r.size * 0.5f;
    }
    engine::input& in() { return g.w.service<engine::input>(); }
    // The top middle of the screen, where the HUD has no button.
    glm::vec2 clear_spot() {
        const engine::rectangle screen = root.m_ui_root->get_component<engine::rect>()->screen_rect();
        // The y axis points up, so the top edge is the maximum; 4 below it is still on the screen.
        return {screen.min.x + screen.size.x * 0.5f, screen.max().y - 4.0f};
    }
    bool icon_shown() { return at("ui_others/pointicon").active_self(); }
};

using act = std::function<void(pointing&)>;

// Builds the action without running it. Path and offset are captured by value because the call
// comes later, and the button's centre is looked up only then, in the world of that case.
act mouse_down_at(const char* path, glm::vec2 off = {0, 0}) {
    return [path, off](pointing& p) {
        p.in().set_mouse_position(p.centre_of(path) + off);
        p.in().press(engine::mouse_button::left);
    };
}
const act mouse_up = [](pointing& p) { p.in().release(engine::mouse_button::left); };
act click_at(const char* path, glm::vec2 off = {0, 0}) {
    return [path, off](pointing& p) {
        // Press and release fall into the same frame, so the icon must react to a click that is
        // already over when the frame runs.
        mouse_down_at(path, off)(p);
        mouse_up(p);
    };
}

TEST(point, the_icon_goes_at_the_next_press_of_a_button_and_only_then) {
    struct press_case {
        const char* what;
        // Each entry is one frame: the action is played, the frame runs, and the icon is compared
        // with the flag.
        std::vector<std::pair<act, bool>> frames;  // what the player does, the icon shown after it
    };
    // A press on an empty spot takes two entries, down and up, and the icon must survive both. On
    // a button, pressing down is already enough, so that case never releases.
    const press_case cases[] = {
        {"it stays while nothing is pressed", {{[](pointing&) {}, true}, {[](pointing&) {}, true}}},
        {"a press on no button keeps it", {{[](pointing& p) {
                                                 p.in().set_mouse_position(p.clear_spot());
                                                 p.in().press(engine::mouse_button::left);
                                             }, true},
                                            {mouse_up, true}}},
        {"a key that presses nothing keeps it", {{[](pointing& p) { p.in().press(engine::key::f5); }, true}}},
        {"a click on a button hides it", {{click_at("main_gui/0/bag"), false}}},
        {"a click through the icon onto the button under it hides it",
         {{click_at("main_gui/0/bag", {10, -10}), false}}},
        {"a button pressed down hides it before the release", {{mouse_down_at("main_gui/0/bag"), false}}},
        {"another button hides it too", {{click_at("main_gui/0/skill_book"), false}}},
        {"a finger on a button", {{[](pointing& p) { p.in().touch_down(1, p.centre_of("main_gui/0/bag")); }, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pointing p;
        // Without this the cases that expect a hidden icon would pass even if it had never been
        // shown.
        ASSERT_TRUE(p.icon_shown());
        const glm::vec2 tip = p.at("ui_others/pointicon").get_component<engine::rect>()->screen_position();
        const glm::vec2 bag = p.at("main_gui/0/bag").get_component<engine::rect>()->screen_position();
        EXPECT_NEAR(tip.x, bag.x, 1e-3f);
        EXPECT_NEAR(tip.y, bag.y, 1e-3f);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            c.frames[i].first(p);
            p.g.frames(1);
            EXPECT_EQ(p.icon_shown(), c.frames[i].second) << "frame " << i;
            // A press that keeps the icon reached no button (the layout keeps that spot clear).
            const engine::object* pressed = p.g.w.service<engine::pointer_dispatch>().selected();
            if (c.frames[i].second) {
                // The name is read only when the check fails, and then `pressed` cannot be null.
                EXPECT_FALSE(pressed && pressed->get_component<engine::button>()) << pressed->name();
            }
        }
    }
}

TEST(point, a_path_that_finds_nothing_changes_nothing) {
    started s;
    s.ui.point("main_gui/no_such_button");
    EXPECT_FALSE(s.at("ui_others/pointicon").active_self());
    // Unlike the guide, point stays silent about a path it cannot find.
    EXPECT_FALSE(s.log.contains("uiNameError"));
}

}  // namespace
