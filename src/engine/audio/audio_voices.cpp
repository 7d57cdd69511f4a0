/*
 * Turns the state of a world's sources into voices for the mix. read builds a new list each time,
 * with clips taken from a cache of converted samples, and keep_places then carries the cursors
 * over from the list that was playing. Matching voices between the two lists rests on the source's
 * identity, its play count and the shared clip pointer.
 */
#include "engine/audio/audio_voices.h"

#include <algorithm>

#include "engine/assets/asset_db.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

std::shared_ptr<const mix_clip> audio_voices::clip(asset_db& assets, const std::string& path) {
    if (auto it = m_clips.find(path); it != m_clips.end()) return it->second;
    std::shared_ptr<const mix_clip> converted;
    std::string error;
    // Has to outlive the decoding below, as the format's data is a view into these bytes.
    const std::optional<asset> a = assets.load(path);
    std::optional<wav_format> format;
    if (!a)
        log::error("sound " + path + ": no such asset");
    else if (a->kind != "wav")
        log::error("sound " + path + ": not a WAV file");
    else if (!(format = read_wav_format(a->bytes, error)))
        log::error("sound " + path + ": " + error);
    else {
        if (format->truncated)
            log::warning("sound " + path + ": the file ends inside its samples; playing what is there");
        converted = convert_for_mix(decode_samples(*format), m_rate);
    }
    // A failure is stored as null too, so a bad path is neither loaded nor logged again.
    m_clips.emplace(path, converted);
    return converted;
}

audio_frame audio_voices::read(world& w) {
    audio_frame frame;
    const audio_scene* scene = w.find_service<audio_scene>();
    if (!scene) return frame;
    if (const audio_listener* l = scene->listener()) frame.listener = l->get_transform().position();
    auto& assets = w.service<asset_db>();
    for (const audio_source* s : scene->sources()) {
        // Paused sources stay in the frame, so their voices keep their cursors until they go on.
        if (!s->is_playing() && !s->is_paused()) continue;
        std::shared_ptr<const mix_clip> samples = clip(assets, s->m_clip);
        if (!samples) continue;
        voice v;
        // Index in the high half, generation in the low: index 3 with generation 2 gives
        // 12884901890. A reused index with a new generation thus counts as another source.
        v.source = std::uint64_t{s->handle_index()} << 32 | s->handle_generation();
        v.play = s->plays();
        v.clip = std::move(samples);
        v.gain = s->gain();
        v.spatial_blend = s->spatial_blend();
        v.position = s->get_transform().position();
        v.loop = s->m_loop;
        v.paused = s->is_paused();
        frame.voices.push_back(std::move(v));
    }
    return frame;
}

void audio_voices::keep_places(std::vector<voice>& playing, std::vector<voice> wanted) {
    for (voice& v : wanted) {
        auto same = std::find_if(playing.begin(), playing.end(),
                                 [&](const voice& p) { return p.source == v.source && p.play == v.play; });
        // The pointers are equal for the same path because of the cache. A clip swapped without a
        // new play starts from its beginning, as an old cursor would mean nothing in other
        // samples.
        if (same != playing.end() && same->clip == v.clip) v.cursor = same->cursor;
    }
    playing = std::move(wanted);
}

}  // namespace engine
