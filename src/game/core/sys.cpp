/*
 * Carries the root object's settings, its per-frame step and its handling of bus messages.
 * Settings travel as text through the key-value store, and a value read back replaces a field only
 * when the whole text parses. Each frame the pause flags choose the world's time scale and which
 * delta the tweens receive. A bus message runs at most one registered row: through a direct word
 * lookup normally, or through an ordered scan when the developer flag is set.
 */
#include "game/core/sys.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/store/frame_batch.h"
#include "engine/store/kv_store.h"
#include "engine/tween/tween_clock.h"
#include "game/core/cmessage_center.h"
#include "game/core/root_message.h"
#include "game/data/game_data.h"

namespace game {

namespace {

// The result is a view into the caller's text, so that text must outlive it.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Writes `out` only on full success, which lets callers pass a live field holding its default.
template <class V>
bool parse_setting(std::string_view text, V& out) {
    text = trimmed(text);
    // std::from_chars does not accept a leading plus, so "+60" has to lose it first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    V v{};
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: "60fps" stops at the "f" and is refused, as is "1.5" for an
    // integer.
    if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return false;
    // std::from_chars reads "inf" and "nan" as valid floats; neither may reach a setting.
    if constexpr (std::is_floating_point_v<V>)
        if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

template <class V>
std::string setting_text(V v) {
    // std::to_chars writes no terminating zero, hence the string is built from the pointer pair.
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
    // These three only fill the fields; nothing here passes them on to the application, unlike the
    // volumes, which go through their setters.
    read("quality", m_quality);
    read("fps", m_fps);
    read("screen", m_screen);
    // Seeded with the current volumes, so a missing or unreadable key hands the setter the value
    // already in force.
    float music = _music_volume, sound = _sound_volume;
    read("music", music);
    read("sound", sound);
    set_music_volume(music);
    set_sound_volume(sound);
    // Only the key's presence counts, not its value; save_setup does not write this key.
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
    // The height is raised to at least 1 because it divides below.
    const std::int64_t screen_w = app.screen_width(), screen_h = std::max(app.screen_height(), 1);
    // For type 0 on a 2400x1080 screen this gives 640 * 2400 / 1080 = 1422, which stands. On
    // 1920x1080 it gives 1137, but 108000 > 107520, so the width becomes 64000 / 56 = 1142.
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

void sys::remove_child(engine::object& parent) { remove_child(&parent); }

void sys::quit_game() { get_world().service<engine::application>().quit(); }

void sys::update() {
    // A hit pause runs on real time, so it ends even while the frame step is off.
    step_hit_pause();
    step_time_fetches();
    // Edit mode leaves the time scale, tweens, cursor and music alone; the two steps above still
    // run.
    if (m_edit_mode) return;
    auto& w = get_world();
    auto& tweens = w.service<engine::tween_clock>();
    const auto& t = time();
    if (m_pause) {
        // Both arguments are real time, so tweens keep their normal speed while the world almost
        // stands still. This branch comes first, so a full pause wins over a hit pause.
        tweens.step(t.unscaled_delta_time, t.unscaled_delta_time);
        w.set_time_scale(0.001f);
    } else if (m_hit_puase) {
        // Tweens are not stepped here, so they freeze until the hit pause ends.
        w.set_time_scale(0.2f);
    } else {
        tweens.step(t.delta_time, t.unscaled_delta_time);
        w.set_time_scale(m_game_speed);
    }
    auto& in = w.service<engine::input>();
    // Releasing left Alt toggles the cursor: a visible one becomes locked and hidden, a hidden one
    // free and shown.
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
        // A game in the background may be ended without notice.
        get_world().service<engine::frame_batch>().close_now();
        return;
    }
    engine::log::info("Continue");
    // The callback may run much later, after a network reply, so it holds a weak handle and does
    // nothing once the root is gone.
    engine::weak<sys> self(this);
    check_datetime([self] {
        if (!self) return;
        if (auto* bus = cmessage_center::instance()) bus->add_message("return_game");
    });
}

namespace {

// Refers to the registered word and entry without copying them, so both must stay in place as long
// as the table is used.
struct root_row {
    std::string_view word;
    const root_message* entry;
};

struct root_rows {
    std::vector<root_row> in_order;
    // The distinct openings of the "contains" words: a name holding none of them can match
    // no such row, which is most names.
    std::vector<std::string_view> openings;

    // False rules out every "contains" row; true is only a hint, and the full word must still be
    // tested.
    bool may_contain_a_word(std::string_view name) const {
        for (std::string_view o : openings)
            if (name.find(o) != std::string_view::npos) return true;
        return false;
    }
};

// Every registered row in matching order, gathered once (registration ends before main).
const root_rows& rows() {
    static const root_rows all = [] {
        // Words such as "add_gold" and "add_item" would share the opening "add_" and cost one
        // search; a shorter word is kept whole.
        constexpr std::size_t opening_length = 4;
        root_rows r;
        engine::word_table<root_message>::each(
            [&](std::string_view word, const root_message& m) { r.in_order.push_back({word, &m}); });
        std::sort(r.in_order.begin(), r.in_order.end(), [](const root_row& a, const root_row& b) {
            // Equal orders fall back to the word, so the result does not depend on registration
            // order.
            return a.entry->order != b.entry->order ? a.entry->order < b.entry->order : a.word < b.word;
        });
        for (const root_row& row : r.in_order) {
            if (row.entry->match != root_match::contains) continue;
            const std::string_view opening = row.word.substr(0, opening_length);
            if (std::find(r.openings.begin(), r.openings.end(), opening) == r.openings.end())
                r.openings.push_back(opening);
        }
        return r;
    }();
    return all;
}

}  // namespace

// System messages always run; without the developer flag nothing else does, so the common
// case is one lookup of an exact word.
void sys::message(s_message& msg) {
    if (!m_developer) {
        const root_message* m = engine::word_table<root_message>::find(msg.m_type);
        // A developer row found by its word is dropped silently here.
        if (m && !m->developer) m->run(*this, msg);
        return;
    }
    const root_rows& table = rows();
    const bool may_contain = table.may_contain_a_word(msg.m_type);
    for (const root_row& row : table.in_order) {
        // Exact rows are not covered by the openings, so they must be tested even when the quick
        // check fails.
        if (row.entry->match == root_match::contains && !may_contain) continue;
        if (!row.entry->matches(row.word, msg.m_type)) continue;
        row.entry->run(*this, msg);
        // Only the first matching row runs, so a lower order shadows later rows that also match.
        return;
    }
    gm_command(msg);
}

}  // namespace game
