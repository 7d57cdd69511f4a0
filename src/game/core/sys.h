#pragma once
// The root object of the game: reached through sys::instance(), it holds the managers, the
// settings and the pause flags, runs the start-up, sets the time scale each frame and steps
// the tweens by hand.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world_instance.h"
#include "engine/services/rewarded_ads.h"
#include "game/core/message.h"
#include "game/data/date_time.h"
#include "game/data/enums.h"
#include "game/data/language.h"

namespace engine {
class floating_text_display;
}

namespace game {

class ui_tips;
class ui_get_tip;
class ui_guide;
class ui_fade;
class scene_manager;
class ui_manager;
class player;
class unit_ex;
class skill;
class common_effect;
class item_manager;
class skill_manager;
class task_manager;
class item;
class unit_data;
class camera_root;
struct s_t_map;

class sys : public engine::component, public IMessage, public engine::ads_init_listener {
public:
    // The root of the running world; null before its awake.
    static sys* instance() { return engine::world_instance<sys>::get(); }
    static void describe(engine::fields<sys>& f);

    // Settings.
    void load_setup();
    void save_setup();
    void set_screen(int type);
    void set_quality(int index);
    void set_fps(int fps);
    float m_music_volume() const { return _music_volume; }
    void set_music_volume(float v);
    float m_sound_volume() const { return _sound_volume; }
    void set_sound_volume(float v);
    engine::audio_source* m_play_mus() const { return _play_mus.get(); }

    void quit_game();

    float get_select_time() const { return m_select_time; }
    void set_select_time(float t) { m_select_time = t; }

    // Whether the start-up ran to its end; the cause of the first failure otherwise.
    bool startup_done() const { return m_startup_done; }
    const std::string& startup_error() const { return m_startup_error; }

    void message(s_message& msg) override;
    void on_initialization_complete() override;
    void on_initialization_failed(engine::ads_init_error error, std::string_view message) override;

    void awake() override;
    void start() override;
    void update() override;
    void on_application_pause(bool paused) override;
    void on_application_quit() override;

    // Scene-set fields.
    e_platform m_platform = e_platform::Google;
    e_language m_language = e_language::English;  // read by screens; the live choice is game_data's
    bool m_asset_test = false;
    bool m_edit_mode = false;
    bool m_is_edit = false;
    float m_game_speed = 1.0f;
    engine::weak<engine::object> m_ui_root;
    engine::weak<engine::object> m_unit_root;
    engine::weak<scene_manager> m_scene_tile;
    engine::weak<ui_manager> m_ui_manager;
    engine::weak<player> m_player;

    // Kept by the code.
    bool m_first_adventure = false;
    bool m_game_pause = false;
    bool m_time_event_pause = false;
    std::int32_t m_player_unit_id = 10001001;
    float m_select_time = 1.0f;
    std::int32_t m_look_at_show = 0;
    std::string m_load_name;
    // The loading flag; setting it also holds or releases the bus.
    bool m_is_loading() const { return _is_loading; }
    void set_loading(bool loading);
    bool m_pause = false;
    std::string m_mus_name;
    bool m_stop_mus = false;
    bool m_loop_mus = true;
    std::int32_t m_quality = 1;
    std::int32_t m_fps = 60;
    std::int32_t m_screen = 0;
    std::string _gameId;
    std::int32_t m_guid = 10;
    bool m_hit_puase = false;
    date_time m_systime;     // the game clock, UTC; counts from year 1 until first set
    date_time m_login_time;  // the calendar mark: UTC+8 time of the last roll-over

    // ---- Clock and calendar (core/sys_clock.cpp) ------------------------------------------------
    // One second more on the game clock; run every second of game time from start-up on.
    void clock();
    // Sets the game clock (UTC).
    void set_clock(date_time utc);
    // Whether the clock was set from a time source or the wall clock yet; until then the
    // calendar does nothing and saves keep the mark as logout time.
    bool clock_set() const { return m_clock_set; }
    // The calendar step: rolls the game day over once the UTC+8 date differs from the mark.
    void reset_timer();
    // Runs reset_timer now and every second of game time; a second start replaces the first.
    void start_reset_timer();
    void reset_day();
    void reset_week();
    void reset_month();
    // Sets the clock from the first time source to answer with a date, showing the network
    // error panel meanwhile, then runs `done`. Without sources the wall clock sets it at once.
    void check_datetime(std::function<void()> done);
    // A date header (or a stored date-time) in UTC; the minimum date-time, logged, otherwise.
    static date_time FormattingGMT(const std::string& gmt);
    // The time left today (UTC+8) as "HH:mm:ss".
    std::string m_resetday_countdown() const;
    // Seconds as "mm:ss", minutes unbounded.
    static std::string get_time_text(std::int32_t time);

    // The reward screen's giving: every item added to the profile (not new), then a save.
    // True when the items were given; false without a profile or a hero.
    // With `check`, a bag that cannot take them all refuses (false) and nothing is given.
    bool show_add_reward(const std::vector<std::shared_ptr<item>>& items, bool check = false);

    // Live units and unit creation.
    engine::weak<common_effect> m_common_effect;
    engine::weak<item_manager> m_item_manager;
    engine::weak<skill_manager> m_skill_manager;
    engine::weak<task_manager> m_task_manager;  // the challenge tasks (on the root's object)
    engine::weak<engine::object> m_show_select;
    engine::weak<camera_root> m_player_cam;      // the hero's camera rig (scene-set)
    std::vector<engine::weak<unit_ex>> m_units;  // creation order

    // The unit of a unit-table id, built from its row's template; none when the row or the
    // template is missing.
    unit_ex* create_unit(std::int32_t id, unit_ex* master = nullptr);
    void remove_unit(const unit_ex* obj);
    void clear_unit();
    void clear_death_unit();
    void clear_enemy();
    unit_ex* get_unit(std::string_view name) const;
    unit_ex* get_unit(std::int32_t temp_id) const;
    bool exist_unit(glm::vec3 pos, float dis) const;
    glm::vec3 get_ground_pos(glm::vec3 pos) const;
    std::int32_t get_guid() { return ++m_guid; }
    void look_at_show(std::int32_t index);
    void shake_cam(float shake);
    void hit_pause(float time);
    void set_skill(const std::shared_ptr<skill>& release_skill, engine::object* obj);
    static bool CurveRange(const engine::transform& self, const engine::transform& target, float minDistance,
                           float maxDistance, float maxAngle);
    static bool CurveRange(const engine::transform& self, const engine::transform& target, float maxDistance,
                           float maxAngle);
    static bool CurveRange(glm::vec3 pos, glm::vec3 dir, glm::vec3 target_pos, float minDistance,
                           float maxDistance, float maxAngle);
    static bool CircleRange(const engine::transform& self, const engine::transform& target, float minDistance,
                            float maxDistance);
    static bool CircleRange(const engine::transform& self, const engine::transform& target,
                            float maxDistance);
    static bool SquareRange(const engine::transform& self, const engine::transform& target, float maxWidth,
                            float minHeight, float maxHeight);
    static bool SquareRange(const engine::transform& self, const engine::transform& target, float maxWidth,
                            float maxHeight);
    static bool TriangleRange(const engine::transform& self, const engine::transform& target,
                              float maxDistance, float maxAngle);

    // The world references, for code below the world (defined beside the world code).
    // Shows or hides the hero's camera rig; nothing without a rig.
    void set_player_cam_active(bool active);
    // The table row of the map being played; none before the first map or without a map builder.
    const s_t_map* current_map() const;
    // The map builder's way back to the camp; nothing without a map builder.
    void go_home();
    // Builds the map "map/" + `map_id` with the hero at a born point playing an action.
    void create_map(const std::string& map_id, const std::string& born_point, const std::string& born_action);

    // Sound, music, tips and the fade mask.
    engine::weak<ui_tips> m_taps;    // floating tip texts (scene-set)
    engine::weak<engine::floating_text_display> m_damage_text_manager;  // numbers over units (scene-set)
    engine::weak<ui_guide> m_guide;  // the picture guide overlay (scene-set)
    engine::weak<ui_fade> m_mask;    // full-screen mask of to_mask and out_mask (scene-set)
    engine::weak<ui_get_tip> m_get_tip;  // the "you got" popup (scene-set)
    // The "you got" popup for a skill; nothing for a skill without a slot.
    void show_get_tip(const std::string& title, skill& got);
    // A one-shot effect: refused for an empty name, a name that is not a clip, or while the root
    // already carries more than 20 audio sources; the source goes a second after the clip ends.
    void play_sound(const std::string& name);
    // The clip of that sound-table row; an id missing from the table plays nothing.
    void play_sound(std::int32_t id);
    // A looping effect for `time` seconds; the source limit does not apply.
    void play_sound_loop(const std::string& name, float time);
    // Resumes the music when it is not playing.
    void play_mus();
    // The same track resumes; an empty name stops the music; another track fades the current
    // one out and then starts silent, rising to the music volume.
    void play_mus(const std::string& name, bool loop);
    void stop_music();
    // Plays `sound`, then shows `text` as a floating tip.
    void show_tip(const std::string& text, const std::string& sound);
    // The mask faded in, or out and then switched off, over half a second.
    void to_mask();
    void out_mask();
    static void describe_sound(engine::fields<sys>& f);

private:
    // Steps of create_unit.
    void add_table_equipment(unit_data& data) const;
    void add_table_runes(unit_data& data) const;
    void set_up_hero(unit_ex& unit);
    // Ends a hit pause started by hit_pause once its real time is over.
    void step_hit_pause();
    std::optional<double> m_hit_pause_end;

    bool run_startup_step(const char* name, bool ok, const std::string& cause);
    void music_change();

    // One network-time fetch: its sources, the one asked next and, after a round where every
    // source failed, when the next round starts (unscaled time).
    struct time_fetch {
        std::vector<std::string> sources;
        std::size_t next = 0;
        std::optional<double> retry_at;
        std::function<void()> done;
    };
    void ask_time_source(std::uint64_t id);
    void time_source_replied(std::uint64_t id, const std::string& source, bool ok, const std::string& date);
    void step_time_fetches();
    // Shows or hides the panel "ui_net_error" (defined with the screens).
    void show_net_error_panel(bool shown);
    std::map<std::uint64_t, time_fetch> m_time_fetches;
    std::uint64_t m_next_fetch = 1;
    bool m_clock_set = false;

    bool _is_loading = false;
    float _music_volume = 0.6f;
    float _sound_volume = 1.0f;
    engine::weak<engine::audio_source> _play_mus;
    bool m_startup_done = false;
    std::string m_startup_error;
};

}  // namespace game
