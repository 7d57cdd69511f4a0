#pragma once
// The screen manager: screens are children of one screen root, shown and hidden by name. Full
// screens are stacked (only the top one shown); deferred actions wait until the HUD is on top.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/event_trigger.h"
#include "game/core/message.h"
#include "game/data/date_time.h"
#include "game/data/enums.h"
#include "game/data/rich_text.h"

namespace game {

class item;
struct s_t_chapter;
enum class e_point_type : std::int32_t;
enum class e_trigger_type : std::int32_t;

class ui_manager : public engine::component, public IMessage {
public:
    static void describe(engine::fields<ui_manager>& f) {
        f("m_root", &ui_manager::m_root)("m_ui_cam", &ui_manager::m_ui_cam)(
            "m_add_reward", &ui_manager::m_add_reward)("m_vip_levelup", &ui_manager::m_vip_levelup)(
            "m_light_mask", &ui_manager::m_light_mask)("m_grey_material", &ui_manager::m_grey_material);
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
    // Closes the top screen and shows the one under it; nothing on an empty stack. A screen
    // destroyed while stacked is dropped on the way.
    void hide();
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

    // The HUD alone on the stack, unless it is on top already.
    void show_main_gui();
    // Closing popups: the two-button dialog and the confirm-purchase dialog, the panels under
    // "ui_others", and every detail popup under "ui_detailed". The stack is left alone.
    void hide_confirm();
    void hide_others_ui();
    void hide_detailed();
    // All of the above and the defeat screen; the stack and the deferred queue are kept.
    void clear_all();

    // Drag and drop of a copy under the pointer. `obj` gets an event trigger whose begin makes a
    // copy of `InitCloneObj()` under the root (its centre at the root's pivot, scale 1) and runs
    // `BeginDrag`; each drag moves the copy to the pointer and runs `OnDrag`; the end runs
    // `EndDrag` (which may read the copy and its moves) and destroys the copy. No template:
    // logged, and that drag does nothing. A copy left from an earlier drag goes at a new begin.
    void AddDrag(engine::object& obj, std::function<engine::object*()> InitCloneObj,
                 std::function<void()> BeginDrag = {}, std::function<void()> OnDrag = {},
                 std::function<void()> EndDrag = {});
    // The copy's position from the root's pivot (zero without a copy), and its move since the
    // drag's first move event.
    glm::vec2 GetDragLocalPos() const;
    glm::vec2 GetDragLocalMove() const { return GetDragLocalPos() - m_drag_start_pos; }

    // `value` in the number format of attribute `attr`'s display row; past the rows (or with no
    // tables) logged, and the value written plainly.
    static std::string set_atttext(float value, e_unit_attribute attr);
    // Plays or pauses every active tween animation under `root`, `root` included.
    static void switch_Easer(engine::object& root, bool on);
    // Starts or stops every active particle emitter under `root`, `root` included.
    static void play_effect(engine::object& root, bool play);
    // The defeat screen over the HUD, keeping the reason.
    void show_defeated(e_defeated_reason reason);

    // Popups.
    // The quit panel "ui_quit_game" with that title and text; its "Button" quits the game.
    void quit_game(const std::string& title, const std::string& des);
    // The full-screen waiting panel "ui_net_error".
    void show_net_error();
    void hide_net_error();
    // The level-up popup "ui_others/ui_levelup".
    void show_levelup(std::int32_t pre, std::int32_t now);
    // The VIP level-up popup of `m_vip_levelup` (defined beside it, screens/shop).
    void show_vip_levelup(std::int32_t pre, std::int32_t now);
    // The confirm dialog "ui_double_select" with these texts; confirming runs `ok`.
    void show_confirm_normal(const std::string& title, const std::string& des, std::function<void()> ok,
                             const std::string& ok_text, const std::string& close_text);
    // The same with title and text computed as it opens and a price (item id and count) on the
    // confirm button.
    void show_confirm_normal(const std::function<std::string()>& title,
                             const std::function<std::string()>& des, std::int32_t price_item,
                             std::int32_t price_num, std::function<void()> ok);
    // The confirm dialog asking for a review; confirming opens the game's store page.
    void show_advise();
    // The confirm dialog with one text; confirming runs `ok`.
    void show_confirm_normal(const std::string& des, std::function<void()> ok);
    // The confirm dialog with title and text computed as it opens.
    void show_confirm_normal(const std::function<std::string()>& title,
                             const std::function<std::string()>& des, std::function<void()> ok,
                             const std::string& ok_text, const std::string& close_text);

    // Openers of popups whose components sit above this folder, each defined beside its popup.
    // Each hands its arguments to the component of the object at its path; a missing object or
    // component is logged as "uiNameError " + the path and nothing else happens.
    // "ui_others/ui_confirm_buy": the stamina and gold purchases, and goods for a price.
    void show_buy_food();
    void show_buy_gold();
    void show_confirm_buy(const std::string& title, const std::string& des, std::shared_ptr<item> goods,
                          std::shared_ptr<item> exchange, std::function<bool()> check,
                          std::function<void()> ok);
    void show_confirm_buy(const std::string& title, const std::string& des,
                          std::vector<std::shared_ptr<item>> goods, std::shared_ptr<item> exchange,
                          std::function<bool()> check, std::function<void()> ok);
    // "ui_others/ui_accelerate": a use with a daily count and the time of the next free one.
    void show_accelerate(const std::string& title, const std::string& des, date_time reset_time,
                         std::int32_t remaining_times, std::shared_ptr<item> exchange,
                         std::function<bool()> check, std::function<void()> ok);
    void show_warning(std::int32_t type);                               // "ui_others/ui_warning"
    void show_reward_list(std::vector<std::shared_ptr<item>> rewards);  // "main_gui/reward_root"
    void show_notice();                                                 // "ui_others/ui_notice"
    void set_ad_url(const std::string& url);                            // "ui_ad"
    void set_ad_code(const std::string& code);                          // "ui_ad"
    // "ui_point" on the button at `buttonpath`; without such a button "未找到" + the path is logged.
    void show_point(const std::string& buttonpath, e_point_type type, std::function<void()> next);
    // "ui_others/pointicon" over the object at `path`; nothing when there is none.
    void point(const std::string& path);
    void show_inputname();                                              // "ui_others/ui_inputname"
    void show_select_card(std::int32_t level);                          // "ui_others/ui_select_card"
    void show_task(bool shown);                                         // "ui_others/ui_task"
    void show_select_item(std::function<void(std::int32_t)> action);    // "ui_others/ui_select_item"
    void show_stela(e_trigger_type type, const std::string& langcode);  // "ui_stela"
    void show_stela_normal(const std::string& langcode);                // "ui_stela_normal"
    // Pushes "ui_challenge" and opens it on `chapter`.
    void show_challenge(const s_t_chapter& chapter);
    // The map screen is not part of the game: nothing.
    void show_map(bool /*show_teleport*/) {}

    // Shows or hides the story panel "ui_others/ui_story".
    void show_story(bool shown);
    void show_win();
    void show_buy_card();
    void show_npc_talk(std::int32_t npc_id);

    void start() override;
    void update() override;
    void on_destroy() override;
    void message(s_message& msg) override;

    engine::weak<engine::object> m_root;    // the screen root
    engine::weak<engine::camera> m_ui_cam;  // turns pointer pixels into the root's plane (scene-set)
    // The reward and VIP level-up popups' objects (scene-set): their components live above this
    // folder, so the references are to the objects.
    engine::weak<engine::object> m_add_reward;
    engine::weak<engine::object> m_vip_levelup;
    engine::weak<engine::object> m_light_mask;  // the lamp's darkness overlay (scene-set)
    std::string m_grey_material;                // the material locked entries wear (scene-set asset path)
    engine::weak<engine::object> m_drag_obj;    // the copy under the pointer
    glm::vec2 m_drag_start_pos{0.0f};           // its position at the drag's first move
    bool m_drag_start = false;                  // true from a begin until its first move

private:
    // The object at `path` under the root; logs "uiNameError" when there is none.
    engine::object* screen(std::string_view path) const;
    // Switches the object at `path` on; null when there is none.
    engine::object* switch_on(std::string_view path) const;
    // The component C of the object at `path`, for an opener to hand its arguments to; logs
    // "uiNameError " + path when the object or its component is missing.
    template <class C>
    C* opener(std::string_view path) const {
        engine::object* found = m_root ? m_root->find(path) : nullptr;
        C* c = found ? found->get_component<C>() : nullptr;
        if (!c) engine::log::error("uiNameError " + std::string(path));
        return c;
    }
    // One entry of `type` on `trigger` calling `action` with the event.
    void AddEventTriggerFun(engine::event_trigger& trigger, engine::event_trigger_type type,
                            std::function<void(const engine::pointer_event_data&)> action);
    // The three steps of a drag; false from BeginDrag when there was nothing to copy.
    bool BeginDrag(engine::object* cloneObj, const std::function<void()>& action);
    void OnDrag(glm::vec2 pointer, const std::function<void()>& action);
    void EndDrag(const std::function<void()>& action);

    // The top screen, dropping screens destroyed while stacked; null on an empty stack.
    engine::object* top_screen();

    std::vector<engine::weak<engine::object>> m_ui_stask;
    std::deque<std::function<void()>> m_ui_queue;
    bool m_wait_ui = false;
};

// The root's screen manager; null without a root or before the manager is set.
ui_manager* screens();

}  // namespace game
