#pragma once
// What the mix plays, read from a world once a frame on the main thread: a voice for every
// enabled source that plays or is paused and whose clip can be played, and the first enabled
// listener's position. Each clip is converted for the mix once and shared by its voices; a clip
// that cannot be played, or plays only in part, is logged once.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_mix.h"

namespace engine {

class world;
class asset_db;

struct audio_frame {
    std::vector<voice> voices;  // cursors at 0: keep_places carries the playing ones on
    std::optional<glm::vec3> listener;
};

class audio_voices {
public:
    explicit audio_voices(int mix_rate) : m_rate(mix_rate) {}
    int mix_rate() const { return m_rate; }

    audio_frame read(world& w);

    // Makes `playing` the frame's voices: one already playing keeps its place in its clip, a new
    // one starts at the beginning, and one no longer there goes (a stopped or destroyed source
    // is silent from this frame on).
    static void keep_places(std::vector<voice>& playing, std::vector<voice> wanted);

private:
    std::shared_ptr<const mix_clip> clip(asset_db& assets, const std::string& path);

    int m_rate;
    std::unordered_map<std::string, std::shared_ptr<const mix_clip>> m_clips;  // null: not playable
};

}  // namespace engine
