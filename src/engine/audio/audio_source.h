#pragma once
// An audio source: clip, volume, loop, play state, the mixer group it sends to and how
// positional it sounds. Without a sound device it plays nothing but keeps the state, so game code
// and tests see what would sound and how loud; a device plays every enabled source's state
// (audio_scene).
#include <cstdint>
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

    // Plays the clip from its start (again, when it plays already).
    void play();
    void stop();
    // Holds a playing clip where it is, or goes on from there; not playing while paused.
    void pause();
    void unpause();
    bool is_playing() const { return m_playing; }
    bool is_paused() const { return m_paused; }
    // Counts the plays, so a device tells a play again from one going on.
    std::uint32_t plays() const { return m_plays; }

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

    void on_enable() override;
    void on_disable() override;

private:
    bool m_playing = false;
    bool m_paused = false;
    std::uint32_t m_plays = 0;
    float m_spatial_blend = 0.0f;
};

// Plays a clip once at a world point: a new top-level object there carrying one playing,
// fully positional source sending to `output`, destroyed once the clip's length of game time
// has passed. `clip` is the asset found at `clip_path`; when it is not a clip, that is logged
// and null is returned.
audio_source* play_clip_at_point(world& w, std::string_view clip_path, const asset& clip, glm::vec3 point,
                                 float volume, std::shared_ptr<const audio_mixer_group> output = nullptr);

}  // namespace engine
