#pragma once
// An audio source: clip, volume, loop and play state. The null backend plays nothing but
// keeps the state, so game code and tests see what would sound.
#include <string>

#include "engine/core/component.h"

namespace engine {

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

}  // namespace engine
