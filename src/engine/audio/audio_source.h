#pragma once
// An audio source: clip, volume, loop and play state. The null backend plays nothing but
// keeps the state, so game code and tests see what would sound.
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

struct asset;

class audio_source : public component {
public:
    void play() { m_playing = !m_clip.empty(); }
    void stop() { m_playing = false; }
    bool is_playing() const { return m_playing; }

    std::string m_clip;  // asset path of the clip
    float m_volume = 1.0f;
    bool m_loop = false;

private:
    bool m_playing = false;
};

// Plays a clip once at a world point: a new top-level object there carrying one playing
// source, destroyed once the clip's length of game time has passed. `clip` is the asset found
// at `clip_path`; when it is not a clip, that is logged and null is returned.
audio_source* play_clip_at_point(world& w, std::string_view clip_path, const asset& clip, glm::vec3 point,
                                 float volume);

}  // namespace engine
