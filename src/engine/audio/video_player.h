#pragma once
// A video player standing in for real decoding: its clip is an asset "<clip seconds="4"/>" and
// playing it only runs the clip's length in real time, then reports its end. A clip that is
// missing or has no length above zero is logged once and never plays.
#include <functional>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace engine {

class video_player : public component {
public:
    static void describe(fields<video_player>& f) { f("m_clip", &video_player::m_clip); }

    // Plays from the start (again when playing).
    void play();
    void stop();
    bool is_playing() const { return m_playing; }
    // Runs when a clip plays to its end (not when stopped).
    std::function<void()> m_on_end;

    void update() override;

    std::string m_clip;  // the clip asset's path

private:
    bool load_clip();
    bool m_playing = false;
    bool m_loaded = false;
    bool m_bad = false;
    double m_length = 0.0;
    double m_position = 0.0;
};

}  // namespace engine
