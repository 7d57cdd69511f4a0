// Sound, music, tips and the fade mask of the root object.
#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/ui/ui_fade.h"
#include "game/ui/ui_get_tip.h"
#include "game/ui/ui_guide.h"
#include "game/ui/ui_tips.h"

namespace game {

namespace {

constexpr std::size_t max_sources_before_one_shot = 20;
constexpr float mask_fade_seconds = 0.5f;

// The clip's length when `name` is an audio clip.
std::optional<float> clip_of(const std::string& name) {
    auto found = game_data::instance().get_asset_res(name);
    return found ? engine::clip_length(*found) : std::nullopt;
}

}  // namespace

void sys::describe_sound(engine::fields<sys>& f) {
    f("m_taps", &sys::m_taps)("m_guide", &sys::m_guide)("m_mask", &sys::m_mask)("m_get_tip", &sys::m_get_tip);
}

void sys::play_sound(const std::string& name) {
    if (name.empty() || owner().get_components<engine::audio_source>().size() > max_sources_before_one_shot)
        return;
    const std::optional<float> length = clip_of(name);
    if (!length) return;
    auto& source = owner().add_component<engine::audio_source>();
    source.m_clip = name;
    source.m_volume = _sound_volume;
    source.play();
    const engine::weak<engine::audio_source> played(&source);
    invoke("remove_sound", *length + 1.0f, [this, played] {
        if (engine::audio_source* s = played.get()) get_world().destroy(*s);
    });
}

void sys::play_sound(std::int32_t id) {
    play_sound(game_data::instance().get_t_sound(std::to_string(id)).model);
}

void sys::play_sound_loop(const std::string& name, float time) {
    if (name.empty() || !clip_of(name)) return;
    auto& source = owner().add_component<engine::audio_source>();
    source.m_clip = name;
    source.m_volume = _sound_volume;
    source.m_loop = true;
    source.play();
    const engine::weak<engine::audio_source> played(&source);
    invoke("remove_sound_loop", time, [this, played] {
        if (engine::audio_source* s = played.get()) get_world().destroy(*s);
    });
}

void sys::play_mus() {
    if (engine::audio_source* music = _play_mus.get(); music && !music->is_playing()) music->play();
}

void sys::play_mus(const std::string& name, bool loop) {
    if (name == m_mus_name) {
        play_mus();
    } else if (name.empty()) {
        stop_music();
    } else {
        m_mus_name = name;
        m_loop_mus = loop;
        m_stop_mus = true;
    }
}

void sys::stop_music() {
    if (engine::audio_source* music = _play_mus.get()) music->stop();
}

// A track change fades the old track out (one second per unit of volume, on game time), then
// starts the new one silent; a playing track eases toward the music volume.
void sys::music_change() {
    engine::audio_source* music = _play_mus.get();
    if (!music) return;
    const float dt = time().delta_time;
    if (m_stop_mus) {
        if (music->m_volume > 0.0f) music->m_volume -= dt;
        if (music->m_volume > 0.0f) return;
        m_stop_mus = false;
        music->m_volume = 0.0f;
        music->stop();
        if (m_mus_name.empty() || !clip_of(m_mus_name)) return;
        music->m_clip = m_mus_name;
        music->m_loop = m_loop_mus;
        music->play();
    } else if (music->is_playing()) {
        music->m_volume += (_music_volume - music->m_volume) * dt;
    }
}

void sys::show_tip(const std::string& text, const std::string& sound) {
    play_sound(sound);
    if (ui_tips* tips = m_taps.get()) tips->show_text(text);
}

void sys::to_mask() {
    if (ui_fade* mask = m_mask.get()) mask->fade_in(mask_fade_seconds);
}

void sys::out_mask() {
    if (ui_fade* mask = m_mask.get()) mask->fade_out(mask_fade_seconds);
}

}  // namespace game
