#pragma once
// Legacy clip playback by clip name: play, cross-fade and stop. Clips are a name, a length in
// seconds and a loop flag; there are no skeletons, so only time and blend weights are kept.
// Clips advance on scaled game time in update.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace engine {

enum class queue_mode { play_now, complete_others };

struct legacy_clip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
};

// A clip asset: <clip name="wave" length="1.2" loop="true"/>. Nothing, with the cause in
// `error` (naming `source`), when the text is no such element or the length is not a number.
std::optional<legacy_clip> parse_legacy_clip(std::string_view xml, std::string_view source,
                                             std::string& error);

class legacy_animation : public component {
public:
    // Adds or replaces a clip.
    void add_clip(std::string name, float length, bool loop);
    void add_clip(const legacy_clip& clip) { add_clip(clip.name, clip.length, clip.loop); }
    bool has_clip(std::string_view name) const;
    // The clip of that name, or nothing.
    std::optional<legacy_clip> clip(std::string_view name) const;
    // Plays a clip from its start at full weight, stopping every other; false when unknown.
    bool play(std::string_view name, float speed = 1.0f);
    // Fades a clip in over fade_length seconds while the others fade out; with
    // complete_others it starts only once the clips playing now have ended. False when unknown.
    bool cross_fade(std::string_view name, float fade_length = 0.3f, float speed = 1.0f,
                    queue_mode mode = queue_mode::play_now);
    void stop(std::string_view name);
    void stop();
    bool is_playing(std::string_view name) const;
    bool is_playing() const;
    // Seconds into the clip (0 when not playing) and its blend weight.
    float time(std::string_view name) const;
    float weight(std::string_view name) const;

    void awake() override;
    void update() override;
    static void describe(fields<legacy_animation>& f);

    // Editor form: "name:length" or "name:length:loop" items.
    std::vector<std::string> m_clips;
    std::string m_play_automatically;  // clip played at start, if any

private:
    struct clip_state {
        std::string name;
        float length = 1.0f;
        bool loop = false;
        bool playing = false;
        float time = 0.0f;
        float speed = 1.0f;
        float weight = 0.0f;
        float target_weight = 0.0f;
        float fade_rate = 0.0f;  // weight per second toward the target
        bool queued = false;     // waiting for the others to end
        float queued_fade = 0.0f;
    };
    clip_state* find(std::string_view name);
    const clip_state* find(std::string_view name) const;
    void start_fade(clip_state& clip, float fade_length, float speed);
    std::vector<clip_state> m_states;
};

}  // namespace engine
