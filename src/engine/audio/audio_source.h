#pragma once
// An audio source: clip, volume, loop, play state, the mixer group it sends to and how
// positional it sounds. The null backend plays nothing but keeps the state, so game code and
// tests see what would sound and how loud.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace engine {

struct asset;

class audio_source : public component {
public:
    // Prefab fields: m_clip, m_volume, m_loop, m_spatial_blend. The output group is set by code
    // from a loaded mixer.
    static void describe(fields<audio_source>& f);

    void play() { m_playing = !m_clip.empty(); }
    void stop() { m_playing = false; }
    bool is_playing() const { return m_playing; }

    // 0 sounds the same everywhere, 1 fully from the source's position; clamped to that range.
    float spatial_blend() const { return m_spatial_blend; }
    void set_spatial_blend(float blend);
    // What reaches the speakers: the volume times the output group's gain up to the master
    // (the volume alone without an output group).
    float gain() const;

    std::string m_clip;  // asset path of the clip
    float m_volume = 1.0f;
    bool m_loop = false;
    // The mixer group the source sends to (keeping its mixer alive); null: straight out.
    std::shared_ptr<const audio_mixer_group> m_output;

private:
    bool m_playing = false;
    float m_spatial_blend = 0.0f;
};

// Plays a clip once at a world point: a new top-level object there carrying one playing,
// fully positional source sending to `output`, destroyed once the clip's length of game time
// has passed. `clip` is the asset found at `clip_path`; when it is not a clip, that is logged
// and null is returned.
audio_source* play_clip_at_point(world& w, std::string_view clip_path, const asset& clip, glm::vec3 point,
                                 float volume, std::shared_ptr<const audio_mixer_group> output = nullptr);

}  // namespace engine
