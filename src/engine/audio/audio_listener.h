#pragma once
// Where the world is heard from: sources with a spatial blend sound quieter the farther they are
// from the first enabled listener (see audio_mix.h for the rolloff). Without one, every source
// sounds flat.
#include "engine/core/component.h"

namespace engine {

class audio_listener : public component {
public:
    void on_enable() override;
    void on_disable() override;
};

}  // namespace engine
