#pragma once
// The screen manager: screens are children of one screen root, shown and hidden by name. Full
// screens are stacked (only the top one shown); deferred actions wait until the HUD is on top.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/message.h"
#include "game/data/enums.h"
#include "game/data/rich_text.h"

namespace game {

class ui_manager : public engine::component, public IMessage {
public:
    static void describe(engine::fields<ui_manager>& f) {
        f("m_root", &ui_manager::m_root)("m_add_reward", &ui_manager::m_add_reward);
    }

    // Activates the screen "ui_login" under the screen root; false when there is none.
    bool show_login();
    // `value` in the text widgets' rich-text colour tag: <color="#code">value</color>.
    static std::string set_color(std::string_view value, std::string_view color_code) {
        return rich_text_color(value, color_code);
    }

    // Screen stack. `show` takes a child name or path under the root; a missing one is logged
    // ("uiNameError") and changes nothing. The top screen is switched off, the named one pushed
    // and switched on; its first opening is recorded when a guide story names it.
    void show(const std::string& name);
    // Opens tab `index` of the tabbed screen `name` and returns its answer; false, logged, when
    // there is no such screen or it is not a tabbed one. The stack is left to the screen.
    bool show(const std::string& name, std::int32_t index);
    // Switches off every screen on the stack and empties it.
    void hide_ui();
    // Whether the top screen's own object name is `name` (a path never matches).
    bool is_open(std::string_view name) const;

    // Deferred actions: one runs per frame while nothing waits and the HUD is on top; entering
    // a dungeon drops them all.
    void next_ui(std::function<void()> action);
    bool get_wait_ui() const { return m_wait_ui; }
    void set_wait_ui(bool wait) { m_wait_ui = wait; }

    // The input-blocking overlay "mask_enabled": on blocks input.
    void set_mask(bool cannot_operate);
    // "mask_black": switched on and faded to opaque, or faded to transparent and then switched off.
    void black_to(float seconds);
    void black_from(float seconds);

    // The HUD, pushed on the stack.
    void show_main_gui();
    // Closing popups: the two-button dialog, every screen but the HUD (stacked ones and the
    // panels under "ui_others"), and every detail popup under "ui_detailed".
    void hide_confirm();
    void hide_others_ui();
    void hide_detailed();
    // The defeat screen over the HUD, keeping the reason.
    void show_defeated(e_defeated_reason reason);

    // Popups.
    // The quit panel "ui_quit_game" with that title and text; its "Button" quits the game.
    void quit_game(const std::string& title, const std::string& des);
    // The full-screen waiting panel "ui_net_error".
    void show_net_error();
    void hide_net_error();
    // The level-up popup "ui_others/ui_levelup", or its VIP form.
    void show_levelup(std::int32_t pre, std::int32_t now) { show_levelup(pre, now, false); }
    void show_vip_levelup(std::int32_t pre, std::int32_t now) { show_levelup(pre, now, true); }
    // The confirm dialog "ui_double_select" with these texts; confirming runs `ok`.
    void show_confirm_normal(const std::string& title, const std::string& des, std::function<void()> ok,
                             const std::string& ok_text, const std::string& close_text);
    // The same with title and text computed as it opens and a price (item id and count) on the
    // confirm button.
    void show_confirm_normal(const std::function<std::string()>& title, const std::function<std::string()>& des,
                             std::int32_t price_item, std::int32_t price_num, std::function<void()> ok);
    // The confirm dialog asking for a review; confirming opens the game's store page.
    void show_advise();
    // Shows or hides the story panel "ui_others/ui_story".
    void show_story(bool shown);
    void show_win();
    void show_buy_card();
    void show_npc_talk(std::int32_t npc_id);

    void start() override;
    void update() override;
    void on_destroy() override;
    void message(s_message& msg) override;

    engine::weak<engine::object> m_root;  // the screen root
    engine::weak<engine::object> m_add_reward;  // the reward popup's object (scene-set)

private:
    // The object at `path` under the root; logs "uiNameError" when there is none.
    engine::object* screen(std::string_view path) const;
    // Switches the object at `path` on; null when there is none.
    engine::object* switch_on(std::string_view path) const;
    void show_levelup(std::int32_t pre, std::int32_t now, bool vip);

    std::vector<engine::weak<engine::object>> m_ui_stask;
    std::deque<std::function<void()>> m_ui_queue;
    bool m_wait_ui = false;
};

// The root's screen manager; null without a root or before the manager is set.
ui_manager* screens();

}  // namespace game
