#pragma once
// Keeps the audio sources of a scene object at the sound setting: each plays at the sound volume
// times the volume it was authored with.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class sound_controller : public engine::component {
public:
    void awake() override;
    void on_enable() override;
    void update() override { apply_volume(); }

    std::vector<engine::weak<engine::audio_source>> m_audios;
    std::vector<float> m_volume;  // the authored volume of each source

private:
    void apply_volume();
};

// Gives the button of its object a click sound: the sound-table row m_sound_id.
class click_sound : public engine::component {
public:
    static void describe(engine::fields<click_sound>& f) { f("m_sound_id", &click_sound::m_sound_id); }
    void start() override;

    std::int32_t m_sound_id = 0;
};

}  // namespace game
