#include "game/core/sys.h"

#include <algorithm>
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

namespace game {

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
    // Integer arithmetic: scaling by a float ratio and back lands one pixel short at some sizes.
    const std::int64_t h = type == 1 ? 800 : type == 2 ? 960 : 640;
    const std::int64_t screen_w = app.screen_width(), screen_h = std::max(app.screen_height(), 1);
    std::int64_t w = h * screen_w / screen_h;
    // Squarer than 0.56 (height over width): widen to that ratio.
    if (screen_h * 100 > screen_w * 56) w = h * 100 / 56;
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

void sys::set_loading(bool loading) {
    _is_loading = loading;
    if (cmessage_center* bus = cmessage_center::instance()) bus->set_loading(loading);
}

// The mixer's "BGM" and "SFX" parameters follow these once the mixer exists.
void sys::set_music_volume(float v) { _music_volume = v; }
void sys::set_sound_volume(float v) { _sound_volume = v; }

void sys::quit_game() { get_world().service<engine::application>().quit(); }

void sys::update() {
    // A hit pause runs on real time, so it ends even while the frame step is off.
    step_hit_pause();
    step_time_fetches();
    if (m_edit_mode) return;
    auto& w = get_world();
    auto& tweens = w.service<engine::tween_clock>();
    const auto& t = time();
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

// The system messages and developer commands, each registered by the file that owns it.
void sys::message(s_message& msg) {
    if (const root_message* m = engine::word_table<root_message>::find(msg.m_type)) m->run(*this, msg);
}

}  // namespace game
