/*
 * Keeps a source's play state as two flags and a play counter, and enters the source in its
 * world's audio_scene while it is enabled. No sound is made here: the state is there for others to
 * read. play_clip_at_point builds a short-lived object around the same state and calls.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_scene.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

static const register_component<audio_source> registration{"audio_source"};

void audio_source::describe(fields<audio_source>& f) {
    f("m_clip", &audio_source::m_clip)("m_volume", &audio_source::m_volume)("m_loop", &audio_source::m_loop)(
        "m_spatial_blend", &audio_source::spatial_blend, &audio_source::set_spatial_blend);
}

void audio_source::play() {
    // A source without a clip does not start, though the play is still counted.
    m_playing = !m_clip.empty();
    m_paused = false;
    ++m_plays;
}

void audio_source::stop() { m_playing = m_paused = false; }

void audio_source::pause() {
    // Must run before m_playing is cleared. Keeping the old m_paused lets a second pause hold,
    // while pausing a stopped source leaves both flags false.
    m_paused = m_playing || m_paused;
    m_playing = false;
}

void audio_source::unpause() {
    // Without this check, unpausing a stopped source would start it.
    if (!m_paused) return;
    m_paused = false;
    m_playing = true;
}

void audio_source::on_enable() { get_world().service<audio_scene>().add(*this); }

void audio_source::on_disable() {
    if (auto* scene = get_world().find_service<audio_scene>()) scene->remove(*this);
}

void audio_source::set_spatial_blend(float blend) { m_spatial_blend = std::clamp(blend, 0.0f, 1.0f); }

float audio_source::gain() const { return m_output ? m_volume * m_output->gain() : m_volume; }

audio_source* play_clip_at_point(world& w, std::string_view clip_path, const asset& clip, glm::vec3 point,
                                 float volume, std::shared_ptr<const audio_mixer_group> output) {
    // Checked before the object is created, so a failure leaves nothing behind in the world.
    const std::optional<float> length = clip_length(clip);
    if (!length) {
        log::error("play at a point: '" + std::string(clip_path) + "' is not an audio clip");
        return nullptr;
    }
    object& o = w.create_object("one shot audio");
    o.get_transform().set_position(point);
    auto& source = o.add_component<audio_source>();
    source.m_clip = std::string(clip_path);
    source.m_volume = volume;
    source.m_output = std::move(output);
    source.set_spatial_blend(1.0f);
    source.play();
    // The returned pointer is good only until this delayed destruction happens.
    w.destroy(o, *length);
    return &source;
}

}  // namespace engine
