#pragma once
// The enabled audio sources and listeners of a world, each in the order they were enabled: what
// a sound device reads once a frame, without walking the scene.
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class audio_source;
class audio_listener;

class audio_scene {
public:
    void add(audio_source& s);
    void remove(audio_source& s);
    void add(audio_listener& l);
    void remove(audio_listener& l);

    // The enabled sources (a destroyed one is gone by the end of its frame).
    std::vector<audio_source*> sources() const;
    // The first enabled listener; null when there is none.
    audio_listener* listener() const;

private:
    std::vector<weak<audio_source>> m_sources;
    std::vector<weak<audio_listener>> m_listeners;
};

}  // namespace engine
