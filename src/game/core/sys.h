#pragma once
// The root object of the game: reached through sys::instance(), it holds the managers, the
// settings and the pause flags, runs the start-up, sets the time scale each frame and steps
// the tweens by hand.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_mixer.h"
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
class camera;
class floating_text_display;
class camera;
}  // namespace engine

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
class loading;
class ui_get_effect;
class ui_attr_change;
class ui_skill_detailed;
class ui_gune_detailed;
class ui_item_detailed;
class ui_equip_detailed;
class ui_food_detailed;
class ui_goblin_detailed;
class ui_introduce_detailed;
class ui_stone_detailed;
class ui_skill_book_detailed;
struct s_t_map;
struct s_t_build;
struct s_t_gune;
struct s_t_first_unlock;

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
    // Drops the cached assets nothing else holds.
    void clear_memory();
    // The quit panel with that title and text; its button quits.
    void quit_game(const std::string& title, const std::string& des);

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
    // Developer commands run only with this set (never in a shipped scene).
    bool m_developer = false;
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
    engine::weak<engine::camera> m_ui_cam;  // the screens' camera
    engine::weak<engine::object> m_player_show_root;  // where the menus' 3D previews stand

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
    // Whether the clock was set from a time source or the wall clock yet; until then saves keep
    // the mark as logout time.
    bool clock_set() const { return m_clock_set; }
    // The calendar step: rolls the game day over once the UTC+8 date differs from the mark.
    void reset_timer();
    // Runs reset_timer now and every second of game time; a second start replaces the first.
    void start_reset_timer();
    void reset_day();
    void reset_week();
    void reset_month();
    // Sets the clock from the first time source to answer with a plausible date, showing the
    // network error panel meanwhile, then runs `done`. Without sources the wall clock sets it at
    // once. A call while a fetch runs adds its `done` to that fetch.
    void check_datetime(std::function<void()> done);
    // A date header in UTC; the minimum date-time, logged, otherwise.
    static date_time FormattingGMT(const std::string& gmt);
    // The time left today (UTC+8) as "HH:mm:ss".
    std::string m_resetday_countdown() const;
    // Seconds as "mm:ss", minutes unbounded.
    static std::string get_time_text(std::int32_t time);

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
    // The camera on the hero's camera rig; null without a rig or a camera there.
    engine::camera* player_camera() const;
    // The table row of the map being played; none before the first map or without a map builder.
    const s_t_map* current_map() const;
    // The hero camera rig's object; null without a rig.
    engine::object* player_cam_object() const;
    // Turns the hero camera rig's control to that yaw (degrees); nothing without one.
    void set_player_cam_yaw(float yaw);
    // Builds the map of that row, the hero arriving at the born point playing the born action;
    // false when the map was not built (a bad map, or no map builder).
    bool create_map(const s_t_map& row, const std::string& born_point, const std::string& born_action);
    // The map builder's way back to the camp; nothing without a map builder.
    void go_home();
    // Builds the map file "map/" + `file_name` directly; false when it was not built.
    bool create_map(const std::string& file_name);
    // Plays a story of the story manager (story/); logged when the scene has none.
    void talk(const std::string& name);
    // The object every object of the current map is put under; none without a map builder.
    engine::object* map_object_root() const;
    // The map's answers to a death: its interaction events of that id, and its wave test.
    void map_scene_event(glm::vec3 pos, engine::object* obj, const std::string& event_id);
    // The words of the map's interaction events of that id, and the record of an interactable's
    // use in the map's saved state (see scene_manager).
    std::vector<std::string> map_interact_words(const std::string& event_id) const;
    void map_mark_interact(const unit_ex* unit, const std::vector<std::string>& words, bool reset);
    void map_round_end();
    // The map's record of a killed enemy and its death-started and death-stopped events.
    void map_mark_unit(unit_ex& unit);
    // Starts the map's time event of that name.
    void map_time_event(const std::string& name);

    // Destroys every child of the object.
    void remove_child(engine::object& parent);

    // Sound, music, tips and the fade mask.
    engine::weak<ui_tips> m_taps;                                       // floating tip texts (scene-set)
    engine::weak<engine::floating_text_display> m_damage_text_manager;  // numbers over units (scene-set)
    engine::weak<ui_guide> m_guide;  // the picture guide overlay (scene-set)
    engine::weak<ui_fade> m_mask;    // full-screen mask of to_mask and out_mask (scene-set)
    // A one-shot effect: refused for an empty name, a name that is not a clip, or while the root
    // already carries more than 20 audio sources; the source goes a second after the clip ends.
    void play_sound(const std::string& name);
    // The clip of that sound-table row; an id missing from the table plays nothing.
    void play_sound(std::int32_t id);
    // A one-shot at a world point (the same refusals).
    void play_sound(const std::string& name, glm::vec3 pos);
    // A clip once at a world point at the sound volume, whatever the number of sources; nothing
    // for a name that is not a clip.
    void play_at_point(const std::string& name, glm::vec3 pos);
    // The sound row of the item's row id with the event's suffix ("_a" pick ... "_d" remove; no
    // suffix for another value); nothing for no item.
    void play_sound(const item* citem, e_item_status status);
    // Plays on the shared effect source, replacing what it played; logged without one.
    void play_sound_ex(const std::string& name);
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
    // The mixer whose "BGM" and "SFX" parameters carry the volumes (scene-set by asset path).
    std::shared_ptr<engine::audio_mixer> m_audioMixer;
    const std::string& audio_mixer_path() const { return m_audio_mixer_path; }
    void set_audio_mixer(const std::string& path);
    engine::weak<engine::audio_source> m_play_sound;  // the shared effect source (scene-set)
    // The mixer group effect sources send to; null without a mixer or its "SFX" parameter.
    std::shared_ptr<const engine::audio_mixer_group> effects_output() const;
    // The mixer group music sends to; null without a mixer or its "BGM" parameter.
    std::shared_ptr<const engine::audio_mixer_group> music_output() const;
    // Decibels of a 0 to 1 volume: 20 log10 v, -144 at 0 (and below).
    static float volume_db(float v);

    // Popups (scene-set), and what the root passes to them.
    engine::weak<loading> m_loading;
    engine::weak<ui_get_tip> m_get_tip;
    engine::weak<ui_get_effect> m_get_effect;
    engine::weak<ui_attr_change> m_attr_change;
    engine::weak<engine::object> m_att_detailed;
    engine::weak<ui_skill_detailed> m_skill_detailed;
    engine::weak<ui_gune_detailed> m_gune_detailed;
    // The detail popups under "ui_detailed" (scene-set); the stone popup's panels are its own.
    engine::weak<ui_item_detailed> m_item_detailed;
    engine::weak<ui_equip_detailed> m_equip_detailed;
    engine::weak<ui_food_detailed> m_food_detailed;
    engine::weak<ui_goblin_detailed> m_goblin_detailed;
    engine::weak<ui_introduce_detailed> m_introduce_detailed;
    engine::weak<ui_stone_detailed> m_stone_detailed;
    engine::weak<ui_skill_book_detailed> m_skill_book_detailed;
    static void describe_popups(engine::fields<sys>& f);
    void show_get_tip(const std::string& title, const std::shared_ptr<item>& citem,
                      const std::string& target);
    void show_get_tip(const std::string& title, const s_t_build& build);
    void show_get_tip(const std::string& title, const s_t_gune& gune);
    // Shown only for a skill whose row's slot is not 0.
    void show_get_tip(const std::string& title, const std::shared_ptr<skill>& cskill);
    void show_get_tip(const s_t_first_unlock& unlock);
    // A flying icon from `start` to the target of `type` ("bag", "build", "res"); nothing for
    // another type or a missing target.
    void show_get_effect(glm::vec3 start, const std::string& type, const std::string& icon);
    // The reward popup; false, and nothing shown, when `check` is set and the bag cannot take
    // the items. Without the popup the items are given all the same (logged), and the result is
    // false only when there is no profile to give them to.
    bool show_add_reward(const std::vector<std::shared_ptr<item>>& items, bool check,
                         std::function<void()> action);
    bool show_add_reward(const std::shared_ptr<item>& citem, bool check, std::function<void()> action);
    void show_attr_change(std::function<void()> action);
    void show_att_detailed();
    ui_skill_detailed* show_skill_detailed(const std::shared_ptr<skill>& cskill);
    void show_gune_detailes(const s_t_gune& gune);
    void show_levelup(std::int32_t pre, std::int32_t now);
    void show_vip_levelup(std::int32_t pre, std::int32_t now);
    // The network-error panel as a waiting panel.
    void ui_loading(bool show);
    void wait(const std::string& loading) { ui_loading(loading == "true"); }

    // Dialog messages: posted on the bus only.
    void show_wait(engine::object* obj);
    void hide_wait();
    void prompt_dialog_box(const std::string& text, float time);
    void show_keyboard(engine::object* obj);
    void Select_dialog_box(const std::string& title, const std::string& content, const std::string& accept,
                           const std::string& refuse, std::shared_ptr<s_message> yesEvent,
                           std::shared_ptr<s_message> noEvent, const std::string& diaCost,
                           const std::string& itemName, bool isShowOr);
    void Buy_dialog_box(const std::string& title, const std::string& content, const std::string& accept,
                        const std::string& refuse, std::shared_ptr<s_message> yesEvent,
                        std::shared_ptr<s_message> noEvent, const std::string& diaCost,
                        const std::string& itemName, bool isShowOr);
    void Select_dialog_box(const std::string& title, const std::string& content, const std::string& accept,
                           std::shared_ptr<s_message> yesEvent, std::int32_t biaoqing);
    void open_dialog_box(const std::string& content, const std::string& accept, const std::string& refuse,
                         std::shared_ptr<s_message> yesEvent, std::shared_ptr<s_message> noEvent,
                         const std::string& name, const std::string& icon, const std::string& cost,
                         bool isShowOr);
    void newBaseMessage(const std::string& sType);
    // Outside text as a bus message: posted only with the developer flag, logged otherwise.
    void AndroidMessage(const std::string& message);
    // Asks the root's handler to load `name`, or to release unused assets when a load runs or
    // that scene stands already.
    void load_scene(const std::string& name, bool add);

    // Platform services.
    std::string getDeviceID() const;
    bool JudgeHaveApp(const std::string& pageName) const;
    void JumpMarketShop(const std::string& appPackage, const std::string& marketPackage,
                        const std::string& url);
    // The address of a shipped file: "file://" + the shipped packs folder + filePath.
    std::string get_platform_path(const std::string& filePath) const;
    // The language folder: "cn", "en" or "ft".
    std::string m_lang_path() const;
    std::string CreateRandom(std::int32_t Letter, std::int32_t num);
    std::string CreateRandomLetter(std::int32_t n);
    std::string CreateRandomNum(std::int32_t n);
    void SaveDataOnServer() {}
    void InitMessagePush() {}

    // Utilities.
    // "(x, y, z)" as a position; the zero vector and a log line when it does not read.
    static glm::vec3 Parse(const std::string& str);
    // The same reading without the fallback: false, `out` untouched, when it does not read.
    static bool read_vector(std::string_view str, glm::vec3& out);
    // Active itself and every parent active.
    static bool is_show(const engine::object* obj);
    // Destroys every child (at the end of the frame), or every child named `name`.
    static void remove_child(engine::transform* obj);
    static void remove_child(engine::object* obj);
    static void remove_child(engine::object* obj, const std::string& name);
    bool get_mouse_button(std::int32_t id) const;
    glm::vec2 get_mouse_position() const;

    // Play-time rule for minors (store builds of one platform).
    std::string m_player_birthday;  // "yyyyMMdd" from the identity check
    // Under 18 by the local date; an unknown birthday counts as under 18.
    bool UnderAge() const;
    // Whether the local time is inside the allowed hour (logged with the date and weekday).
    bool TeenCanPlay() const;
    // Opens the quit notice for a minor outside the allowed time; true when it did.
    bool check_play_time();
    // The minors' rule at entry: true when the game may be entered (else the notice is open).
    bool may_enter_game();

    // Commands that match no row (developer only).
    void gm_command(s_message& msg);

private:
    // Steps of create_unit.
    void add_table_equipment(unit_data& data) const;
    void add_table_runes(unit_data& data) const;
    void set_up_hero(unit_ex& unit);
    // Ends a hit pause started by hit_pause once its real time is over.
    void step_hit_pause();
    std::optional<double> m_hit_pause_end;

    // The one-shot refusals: an empty name, or more than 20 sources on the root already.
    bool may_add_one_shot(const std::string& name) const;
    // Plays the clip on a source of its own at the effects volume, removed `seconds` later by the
    // scheduled call `timer`.
    void play_on_own_source(const std::string& name, bool loop, const char* timer, float seconds);
    std::string m_audio_mixer_path;

    bool run_startup_step(const char* name, bool ok, const std::string& cause);
    void music_change();

    // The network-time fetch: its sources, the one asked next, the date text the latest reply
    // with one carried, after a round where every source failed when the next round starts
    // (unscaled time), and what runs once the clock is set (one for each foreground notice).
    struct time_fetch {
        std::vector<std::string> sources;
        std::size_t next = 0;
        std::optional<double> retry_at;
        std::optional<std::string> date;
        std::vector<std::function<void()>> done;
    };
    void ask_time_source();
    void time_source_replied(const std::string& source, bool ok, const std::optional<std::string>& date);
    void step_time_fetches();
    // Shows or hides the panel "ui_net_error" (defined with the screens).
    void show_net_error_panel(bool shown);
    std::optional<time_fetch> m_time_fetch;
    bool m_clock_set = false;

    bool _is_loading = false;
    float _music_volume = 0.6f;
    float _sound_volume = 1.0f;
    engine::weak<engine::audio_source> _play_mus;
    bool m_startup_done = false;
    std::string m_startup_error;
};

}  // namespace game
