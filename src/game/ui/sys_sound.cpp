// Sound, music, tips and the fade mask of the root object.
#include <cmath>

#include "engine/assets/asset_db.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/ui/ui_fade.h"
#include "game/ui/ui_guide.h"
#include "game/ui/ui_tips.h"

namespace game {

namespace {

// The count is taken before the new source is added, so 20 present still allow one more and 21
// refuse it.
constexpr std::size_t max_sources_before_one_shot = 20;
constexpr float mask_fade_seconds = 0.5f;
constexpr const char* music_parameter = "BGM";
constexpr const char* effects_parameter = "SFX";

// The clip's length when `name` is an audio clip.
std::optional<float> clip_of(const std::string& name) {
    // Both an unknown name and a resource that is not an audio clip give nullopt, which the
    // callers take as nothing to play.
    auto found = game_data::instance().get_asset_res(name);
    return found ? engine::clip_length(*found) : std::nullopt;
}

}  // namespace

void sys::describe_sound(engine::fields<sys>& f) {
    f("m_taps", &sys::m_taps)("m_guide", &sys::m_guide)("m_mask", &sys::m_mask);
    // The mixer is registered as a path with a setter, so setting this field loads the mixer at
    // once instead of only storing the text.
    f("m_audioMixer", &sys::audio_mixer_path, &sys::set_audio_mixer)("m_play_sound", &sys::m_play_sound);
}

// Loaded as the scene sets it, before the root wakes, so the stored volumes reach the mixer.
void sys::set_audio_mixer(const std::string& path) {
    m_audio_mixer_path = path;
    std::string error;
    m_audioMixer = engine::audio_mixer::load(get_world().service<engine::asset_db>(), path, error);
    // After a failure m_audioMixer is null: the volumes stay in their fields, and effects_output
    // and music_output return null.
    if (!m_audioMixer) {
        engine::log::error("audio mixer not loaded: " + error);
        return;
    }
    if (engine::audio_source* music = _play_mus.get()) music->m_output = music_output();
    set_music_volume(_music_volume);
    set_sound_volume(_sound_volume);
}

// Turns a linear volume into decibels: 1 gives 0 dB, 0.5 about -6 and 0.1 gives -20. Zero has no
// finite logarithm, so it maps to the mixer's floor.
float sys::volume_db(float v) { return v > 0.0f ? 20.0f * std::log10(v) : engine::min_mixer_volume_db; }

namespace {

// A volume below 0 (or not a number) is silence: its logarithm would not be a number.
float audible(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

void set_mixer_volume(engine::audio_mixer* mixer, const char* parameter, float v) {
    if (!mixer) {
        engine::log::warning(std::string("no audio mixer: ") + parameter + " volume kept but not applied");
        return;
    }
    // A tiny positive volume can come out below the floor, so the result is clamped to it as well.
    if (!mixer->set_float(parameter, std::max(sys::volume_db(v), engine::min_mixer_volume_db)))
        engine::log::warning(std::string("the audio mixer has no parameter ") + parameter);
}

}  // namespace

// The field is set even without a mixer; set_audio_mixer applies it once one loads.
void sys::set_music_volume(float v) {
    _music_volume = audible(v);
    set_mixer_volume(m_audioMixer.get(), music_parameter, _music_volume);
}

void sys::set_sound_volume(float v) {
    _sound_volume = audible(v);
    set_mixer_volume(m_audioMixer.get(), effects_parameter, _sound_volume);
}

std::shared_ptr<const engine::audio_mixer_group> sys::effects_output() const {
    return m_audioMixer ? m_audioMixer->group_of(effects_parameter) : nullptr;
}

std::shared_ptr<const engine::audio_mixer_group> sys::music_output() const {
    return m_audioMixer ? m_audioMixer->group_of(music_parameter) : nullptr;
}

bool sys::may_add_one_shot(const std::string& name) const {
    return !name.empty() && owner().get_components<engine::audio_source>().size() <= max_sources_before_one_shot;
}

// The clip gets a source of its own, destroyed one second after the clip's length: a 1.5 second
// clip's source goes after 2.5 seconds. An empty or unknown name, or too many sources on the root,
// plays nothing.
void sys::play_sound(const std::string& name) {
    if (!may_add_one_shot(name)) return;
    const std::optional<float> length = clip_of(name);
    if (!length) return;
    play_on_own_source(name, false, "remove_sound", *length + 1.0f);
}

void sys::play_sound(std::int32_t id) {
    play_sound(game_data::instance().get_t_sound(std::to_string(id)).model);
}

void sys::play_sound(const std::string& name, glm::vec3 pos) {
    if (may_add_one_shot(name)) play_at_point(name, pos);
}

void sys::play_at_point(const std::string& name, glm::vec3 pos) {
    const auto found = name.empty() ? std::nullopt : game_data::instance().get_asset_res(name);
    if (found && engine::clip_length(*found))
        engine::play_clip_at_point(get_world(), name, *found, pos, _sound_volume, effects_output());
}

// Uses the one shared source m_play_sound, so each call replaces the clip set by the call before.
void sys::play_sound_ex(const std::string& name) {
    engine::log::info("play sound1");
    if (name.empty() || !clip_of(name)) return;
    engine::audio_source* shared = m_play_sound.get();
    if (!shared) {
        engine::log::warning("no shared sound source: '" + name + "' not played");
        return;
    }
    shared->m_clip = name;
    shared->m_output = effects_output();
    shared->play();
    engine::log::info("play sound2");
}

// A loop has no end of its own, so `time`, in seconds, decides when its source is destroyed. The
// source limit is not applied here.
void sys::play_sound_loop(const std::string& name, float time) {
    if (name.empty() || !clip_of(name)) return;
    play_on_own_source(name, true, "remove_sound_loop", time);
}

void sys::play_on_own_source(const std::string& name, bool loop, const char* timer, float seconds) {
    auto& source = owner().add_component<engine::audio_source>();
    source.m_clip = name;
    source.m_volume = _sound_volume;
    source.m_output = effects_output();
    source.m_loop = loop;
    source.play();
    // A weak handle, since the source may be gone before the timer fires.
    const engine::weak<engine::audio_source> played(&source);
    invoke(timer, seconds, [this, played] {
        if (engine::audio_source* s = played.get()) get_world().destroy(*s);
    });
}

void sys::play_mus() {
    if (engine::audio_source* music = _play_mus.get(); music && !music->is_playing()) music->play();
}

// A new name is only recorded here and music_change makes the switch, so a second request during
// the fade replaces the first. Naming the current track restarts it if it has stopped. An empty
// name stops the music at once but keeps m_mus_name, so that track can be asked for again.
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
        // From volume 0.5, at 0.02 seconds a frame, the fade takes about 25 frames. m_stop_mus
        // stays set meanwhile, so the next call carries on here.
        if (music->m_volume > 0.0f) music->m_volume -= dt;
        if (music->m_volume > 0.0f) return;
        m_stop_mus = false;
        music->m_volume = 0.0f;
        music->stop();
        // The old track is already stopped at this point, so an unknown new one leaves silence.
        if (m_mus_name.empty() || !clip_of(m_mus_name)) return;
        music->m_clip = m_mus_name;
        music->m_loop = m_loop_mus;
        music->play();
    } else if (music->is_playing()) {
        // Each step covers a share of the remaining gap: from 0 toward 1 at 0.02 seconds a frame,
        // the first adds 0.02 and the second 0.0196.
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
