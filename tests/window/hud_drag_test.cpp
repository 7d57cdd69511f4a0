// The quick bar by a real mouse through the window, in the game as delve starts it on an empty
// data folder and played by clicks through the opening: an empty slot's "add" takes the click,
// and an item icon dragged off its slot empties the slot and leaves no drag copy on the screen.
// Stand-in, for what is not built yet: the item picker returns the bandage.
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/ui/rect.h"
#include "game/app/boot.h"
#include "game/core/sys.h"
#include "game/profile/player.h"
#include "game/screens/inventory/ui_select_item.h"
#include "window/window_fixture.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t bandage = 200000;
const std::string slot = "sys/ui_root/main_gui/quickbar/0/";

class hud_drag : public window_fixture {
protected:
    void SetUp() override {
        window_fixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string pattern = (fs::temp_directory_path() / "delve-drag-XXXXXX").string();
        data = mkdtemp(pattern.data());
        game::boot_options options;
        options.data_dir = data;
        options.content_dir = DELVE_CONTENT_DIR;
        options.shipped_dir = DELVE_SHIPPED_DIR;
        std::string error;
        ASSERT_TRUE(game::boot(w, options, error)) << error;
        frames(2);
        ASSERT_TRUE(game::sys::instance() && game::sys::instance()->startup_done());
    }
    void TearDown() override {
        window_fixture::TearDown();
        if (!data.empty()) fs::remove_all(data);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            win->poll();
            w.step(1.0f / 60.0f);
            win->draw();
        }
    }
    void frames_until(const std::string& path, int limit = 600) {
        for (int i = 0; i < limit && !shown(path); ++i) frames(1);
        ASSERT_TRUE(shown(path)) << path;
    }
    bool shown(const std::string& path) const {
        const engine::object* o = w.find(path);
        return o && o->active_in_hierarchy();
    }
    // A resolution point (from the lower left) as a window point (from the top left), through
    // the picture letterboxed into the 1280 x 720 window.
    static glm::ivec2 window_point(glm::vec2 at, const engine::application& app) {
        const glm::vec2 res(app.resolution_width(), app.resolution_height()), win_size(1280.0f, 720.0f);
        const float scale = std::min(win_size.x / res.x, win_size.y / res.y);
        const glm::vec2 offset = (win_size - res * scale) * 0.5f;
        const glm::vec2 p = offset + at * scale;
        return {static_cast<int>(p.x), static_cast<int>(win_size.y - p.y)};
    }
    static void mouse_button(bool down, glm::ivec2 at) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = at.x;
        e.button.y = at.y;
        SDL_PushEvent(&e);
    }
    static void mouse_motion(glm::ivec2 at, glm::ivec2 by) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = at.x;
        e.motion.y = at.y;
        e.motion.xrel = by.x;
        e.motion.yrel = by.y;
        SDL_PushEvent(&e);
    }
    // Clicks the widget at `path` by the mouse, in its middle.
    void click(const std::string& path) {
        const engine::object* o = w.find(path);
        ASSERT_TRUE(o) << path;
        const engine::rectangle box = o->get_component<engine::rect>()->screen_rect();
        const glm::ivec2 at = window_point(box.min + box.size * 0.5f, w.service<engine::application>());
        mouse_button(true, at);
        frames(2);
        mouse_button(false, at);
        frames(2);
    }
    std::size_t ui_root_children() const { return w.find("sys/ui_root")->children().size(); }

    fs::path data;
};

TEST_F(hud_drag, a_quick_bar_icon_dragged_off_by_the_mouse_empties_its_slot_and_leaves_no_copy) {
    click("sys/ui_root/ui_login/condition/frame/ok");
    frames_until("sys/ui_root/ui_login/start_game");
    click("sys/ui_root/ui_login/start_game");
    // The opening story, clicked through, and a random name taken: the opening map builds.
    frames_until("sys/novel/stage/printer");
    for (int line = 0; line < 3; ++line) {
        frames(12);
        click("sys/novel/stage/ContinueInputUI");
    }
    frames_until("sys/novel/stage/menu/0");
    click("sys/novel/stage/menu/0");
    frames(60);
    click("sys/novel/stage/ContinueInputUI");
    frames_until("sys/ui_root/ui_others/ui_inputname");
    frames(12);
    click("sys/ui_root/ui_others/ui_inputname/frame/random");
    click("sys/ui_root/ui_others/ui_inputname/frame/submit");
    frames_until("sys/ui_root/loading");
    // The loading screen lies over the HUD until it goes.
    for (int i = 0; i < 600 && shown("sys/ui_root/loading"); ++i) frames(1);
    ASSERT_FALSE(shown("sys/ui_root/loading"));
    // Two ways a hand drags the bandage off its slot, 300 window pixels up the screen: in short
    // steps, and in long ones with the button let go in the last one's frame.
    struct drag_case {
        const char* how;
        int steps;
        bool release_with_last_step;
    };
    const drag_case cases[] = {{"short steps", 30, false}, {"long steps", 5, true}};
    game::player& profile = *game::sys::instance()->m_player.get();
    for (const drag_case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(shown(slot + "add"));
        click(slot + "add");
        auto* picker = w.find("sys/ui_root/ui_others/ui_select_item")->get_component<game::ui_select_item>();
        ASSERT_TRUE(picker && picker->m_action);
        picker->m_action(bandage);  // stand-in: the player picks the bandage
        frames(30);
        // The first adventure's guide page comes up once, when the picker has gone: closed as a
        // player closes it.
        if (shown("sys/ui_root/ui_guide/close")) click("sys/ui_root/ui_guide/close");
        ASSERT_TRUE(shown(slot + "icon/item_icon"));
        ASSERT_EQ(profile.m_quick_bar[0], bandage);
        const std::int32_t bandages = profile.get_item_num(bandage);
        const std::size_t before = ui_root_children();

        const engine::rectangle box = w.find(slot + "icon/item_icon")->get_component<engine::rect>()->screen_rect();
        glm::ivec2 at = window_point(box.min + box.size * 0.5f, w.service<engine::application>());
        mouse_button(true, at);
        frames(1);
        const int step = 300 / c.steps;
        for (int i = 0; i < c.steps; ++i) {
            at.y -= step;
            mouse_motion(at, {0, -step});
            if (i + 1 == c.steps && c.release_with_last_step) mouse_button(false, at);
            frames(1);
        }
        if (!c.release_with_last_step) {
            EXPECT_EQ(ui_root_children(), before + 1) << "the drag copy follows the mouse";
            mouse_button(false, at);
        }
        frames(3);
        EXPECT_EQ(ui_root_children(), before) << "no drag copy is left behind";
        EXPECT_EQ(profile.m_quick_bar[0], -1);
        EXPECT_TRUE(shown(slot + "none"));
        EXPECT_EQ(profile.get_item_num(bandage), bandages) << "dragged off, not used";
    }
}

}  // namespace
}  // namespace window_test
