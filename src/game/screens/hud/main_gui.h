#pragma once
// The in-play HUD, at the bottom of the screen stack at camp and in a dungeon: menu buttons, the
// skill slots, the quick bar of usable items, the player panel, the lamp controls, the
// count-down banner, the interaction ("second") button and the fight controls, and the switch
// of the layout between camp and dungeon. It follows the game through the message bus.
//
// Set up once, when first started: started before the hero exists, it touches nothing and binds
// the hero the first frame one is there. Every callback it leaves with the lamp, the buttons or
// the bus holds a weak handle to it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "game/core/message.h"

namespace game {

class item;
class player;
class skill;
class ui_skill_icon;
class unit_ex;
class unit_light;
class unit_player;
enum class e_trigger_type : std::int32_t;

class main_gui : public engine::component, public IMessage {
public:
    static void describe(engine::fields<main_gui>& f) {
        f("m_joy_move", &main_gui::m_joy_move)("m_second_button", &main_gui::m_second_button)(
            "m_controllers", &main_gui::m_controllers)("m_light", &main_gui::m_light)(
            "m_debuff", &main_gui::m_debuff)("m_drag_distance", &main_gui::m_drag_distance);
    }

    static constexpr int QUICKBAR_COUNT = 3;

    // Editor fields.
    engine::weak<engine::joystick> m_joy_move;
    engine::weak<engine::object> m_second_button;  // one child per interaction icon name
    std::vector<engine::weak<engine::object>> m_controllers;  // shown in a dungeon only
    engine::weak<engine::object> m_light;  // the lamp's glow: "image" and "light"
    engine::weak<engine::button> m_debuff;
    float m_drag_distance = 100.0f;  // root-local units a quick-bar icon is dragged to leave its slot

    std::string m_second_button_icon;
    engine::weak<unit_player> m_unit_player;
    engine::weak<unit_ex> m_unit;
    engine::weak<engine::object> m_skills;  // "fight/skills"
    std::vector<engine::weak<ui_skill_icon>> m_skill_icons;
    bool m_defense_tip = false;
    std::int32_t m_count_down_time = -1;
    engine::weak<engine::text> m_count_down_text;
    engine::weak<engine::button> m_auto_angle;

    void start() override;
    void update() override;
    void on_enable() override;
    void on_destroy() override;
    void message(s_message& msg) override;

    // Skill slots.
    void skill();
    void hide_skill_icon(bool hide);
    void set_defense_tip(bool on);

    // Quick bar.
    void init_quick_bar();
    void refresh_quick_bar();
    void add_quick_bar(int index);
    void add_quick_item(std::int32_t id, int index);
    bool has_quick_item() const;
    bool end_drag_quick_item() const;
    bool use_quick_item(const std::shared_ptr<item>& citem);
    bool is_prohibit_use() const;

    // Player and survival displays.
    void init_level();
    void update_exp();
    void update_playername();
    void update_coins();
    void update_buffers();

    // Count-down banner.
    void set_count_down_time(const std::string& show, std::int32_t time);
    void count_down_time();

    // Layouts.
    void show_at_home(bool athome);
    void enter_dungeon();
    void go_home();
    void show_task(bool complete);
    void starup_trigger(e_trigger_type type);
    void end_loading();

    // Lamp.
    void switch_lamp(bool switchon);
    void show_debuff();

    // Interaction button.
    void show_work();
    void hide_work();
    void second_button_icon(const std::string& name);

    void click(const std::string& value);

    // The scene's fight controls.
    void attack_down();
    void attack_up();
    void block_on();
    void block_off();
    void dodge();
    void pick();
    void pick_drop();
    void on_bag_btn();
    void on_lamp_btn();
    void on_build();

private:
    // The hero's controller and profile, or null before the hero is there.
    unit_player* hero() const { return m_unit_player.get(); }
    player* profile() const;
    engine::object* child(const char* path) const;
    void show(const char* path, bool shown) const;
    void set_text(const char* path, const std::string& words) const;
    void on_click(const char* path, void (*act)(main_gui&));
    // The set-up, once the hero is there.
    void bind_hero();
    void bind_buttons();
    void bind_controls();
    void bind_lamp(unit_light& lamp);
    void lamp_changed();
    void refresh_markers();
    void run_skill_on_hero(std::int32_t skill_id);
    // Logs the control and forwards it to the hero's controller, once there is one.
    void control(const char* what, void (unit_player::*act)());

    bool m_bound = false;  // the set-up ran
    bool m_target_shown = false;  // the auto-angle highlight's state
    engine::weak<unit_light> m_lamp;
};

}  // namespace game
