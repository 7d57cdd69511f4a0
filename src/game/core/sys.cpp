#include "game/core/sys.h"

#include <charconv>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/store/kv_store.h"
#include "engine/tween/tween_clock.h"
#include "game/core/cmessage_center.h"
#include "game/core/root_message.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/ui/ui_manager.h"
#include "game/world/camera_root.h"
#include "game/world/scene_manager.h"

namespace game {

engine::weak<sys> sys::_instance;
static const engine::register_component<sys> registration{"sys"};

void sys::describe(engine::fields<sys>& f) {
    describe_sound(f);
    f("m_platform", &sys::m_platform)("m_language", &sys::m_language)("m_asset_test", &sys::m_asset_test)(
        "m_edit_mode", &sys::m_edit_mode)("m_is_edit", &sys::m_is_edit)("m_game_speed", &sys::m_game_speed)(
        "m_ui_root", &sys::m_ui_root)("m_unit_root", &sys::m_unit_root)("m_scene_tile", &sys::m_scene_tile)(
        "m_ui_manager", &sys::m_ui_manager)("m_player", &sys::m_player)("m_player_cam", &sys::m_player_cam);
}

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

template <class V>
bool parse_setting(std::string_view text, V& out) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    V v{};
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return false;
    if constexpr (std::is_floating_point_v<V>)
        if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

template <class V>
std::string setting_text(V v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, p);
}

}  // namespace

void sys::awake() {
    auto& w = get_world();
    w.keep_across_loads(owner());
    if (_instance && _instance.get() != this) {
        engine::log::info("destory this sys！！！！！！！");
        engine::log::info(_instance->owner().name());
        w.destroy(owner());
    } else {
        _instance = this;
    }
    auto& app = w.service<engine::application>();
    app.set_never_sleep(true);
    if (!m_ui_manager) m_ui_manager = owner().get_component<ui_manager>();
    load_setup();
    set_screen(m_screen);
    app.set_quality_level(m_quality);
    app.set_target_frame_rate(m_fps);
    _gameId = game_data::instance().GameID_android;  // no iPhone build exists
    w.service<engine::rewarded_ads>().initialize(_gameId, false, *this);
}

void sys::on_initialization_complete() { engine::log::info("rewarded video initialised"); }

void sys::on_initialization_failed(engine::ads_init_error error, std::string_view message) {
    engine::log::info(std::string("rewarded video initialisation failed: ") + engine::to_string(error) +
                      " - " + std::string(message));
}

void sys::load_setup() {
    auto& store = get_world().service<engine::kv_store>();
    // A stored value that does not parse keeps its default; the other settings still apply.
    auto read = [&](const char* key, auto& field) {
        if (!store.has_key(key)) return;
        const std::string text = store.get_string(key);
        if (!parse_setting(text, field))
            engine::log::warning(std::string("setting '") + key + "' does not parse: '" + text + "'");
    };
    read("quality", m_quality);
    read("fps", m_fps);
    read("screen", m_screen);
    float music = _music_volume, sound = _sound_volume;
    read("music", music);
    read("sound", sound);
    set_music_volume(music);
    set_sound_volume(sound);
    m_first_adventure = !store.has_key("first_adventure");
}

void sys::save_setup() {
    auto& store = get_world().service<engine::kv_store>();
    store.set_string("quality", setting_text(m_quality));
    store.set_string("fps", setting_text(m_fps));
    store.set_string("screen", setting_text(m_screen));
    store.set_string("music", setting_text(_music_volume));
    store.set_string("sound", setting_text(_sound_volume));
    store.save();
}

void sys::set_screen(int type) {
    m_screen = type;
    auto& app = get_world().service<engine::application>();
    const float target = type == 1 ? 800.0f : type == 2 ? 960.0f : 640.0f;
    const float scale = target / static_cast<float>(app.screen_height());
    const float h = scale * static_cast<float>(app.screen_height());
    float w = scale * static_cast<float>(app.screen_width());
    if (h / w > 0.56f) w = h / 0.56f;
    app.set_resolution(static_cast<int>(w), static_cast<int>(h), true);
}

void sys::set_quality(int index) {
    m_quality = index;
    get_world().service<engine::application>().set_quality_level(index);
}

void sys::set_fps(int fps) {
    m_fps = fps;
    get_world().service<engine::application>().set_target_frame_rate(fps);
}

// The mixer's "BGM" and "SFX" parameters follow these once the mixer exists.
void sys::set_music_volume(float v) { _music_volume = v; }
void sys::set_sound_volume(float v) { _sound_volume = v; }

void sys::quit_game() { get_world().service<engine::application>().quit(); }

bool sys::run_startup_step(const char* name, bool ok, const std::string& cause) {
    if (ok) {
        engine::log::info(std::string("start-up: ") + name);
        return true;
    }
    m_startup_error = std::string("start-up step ") + name + " failed: " + cause;
    engine::log::error(m_startup_error);
    return false;
}

void sys::start() {
    if (_instance.get() != this) return;
    std::string cause;
    _play_mus = &owner().add_component<engine::audio_source>();
    if (!run_startup_step("add music source", true, cause)) return;
    if (!run_startup_step("game_data.load", game_data::instance().load(cause), cause)) return;
    ui_manager* ui = m_ui_manager.get();
    cause = "no screen manager";
    if (!run_startup_step("ui_manager.show_login", ui && ui->show_login(), ui ? "no screen ui_login" : cause))
        return;
    if (!run_startup_step("game_data.Init_mainAB", game_data::instance().Init_mainAB(cause), cause)) return;
    if (!run_startup_step("game_data.load_txt", game_data::instance().load_txt(cause), cause)) return;
    cmessage_center* bus = cmessage_center::instance();
    if (!run_startup_step("cmessage_center.add_handle", bus != nullptr, "no message bus")) return;
    bus->add_handle(this);
    if (scene_manager* tiles = m_scene_tile.get()) tiles->owner().set_active(true);
    run_startup_step("scene_manager activated", true, cause);
    clock();
    invoke_repeating("Clock", 1.0f, 1.0f, [this] { clock(); });
    run_startup_step("Clock started", true, cause);
    m_startup_done = true;
}

// The game clock and calendar checks run here once a second.
void sys::clock() {}

// Network time plugs in here; until then the continuation runs at once.
void sys::check_datetime(std::function<void()> done) { done(); }

void sys::update() {
    if (m_edit_mode) return;
    auto& w = get_world();
    auto& tweens = w.service<engine::tween_clock>();
    const auto& t = time();
    step_hit_pause();
    if (m_pause) {
        tweens.step(t.unscaled_delta_time, t.unscaled_delta_time);
        w.set_time_scale(0.001f);
    } else if (m_hit_puase) {
        w.set_time_scale(0.2f);
    } else {
        tweens.step(t.delta_time, t.unscaled_delta_time);
        w.set_time_scale(m_game_speed);
    }
    auto& in = w.service<engine::input>();
    if (in.get_key_up(engine::key::left_alt)) {
        const bool visible = in.cursor_visible();
        in.set_cursor_locked(visible);
        in.set_cursor_visible(!visible);
    }
    music_change();
}

void sys::on_application_pause(bool paused) {
    if (paused) {
        engine::log::info("Pause");
        return;
    }
    engine::log::info("Continue");
    engine::weak<sys> self(this);
    check_datetime([self] {
        if (!self) return;
        if (auto* bus = cmessage_center::instance()) bus->add_message("return_game");
    });
}

void sys::on_application_quit() {
    if (player* p = m_player.get()) p->save();
    engine::log::info("exit game!!");
}

// The system messages and developer commands, each registered by the file that owns it.
void sys::message(s_message& msg) {
    if (const root_message* m = engine::word_table<root_message>::find(msg.m_type)) m->run(*this, msg);
}

}  // namespace game
