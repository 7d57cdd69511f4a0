#pragma once
// The mix: voices (what each playing source sounds, with its own converted samples) and a
// listener in, interleaved stereo samples out. It touches nothing but its arguments, so a sound
// device's callback and the tests run the same code.
//
// Distance rolloff: full gain within rolloff_near metres of the listener, falling linearly to
// silence at rolloff_far (the hero is heard at full from the camera; sounds past the fog are
// gone). A voice's gain is the source's gain times
//   (1 - spatial_blend) + spatial_blend x rolloff(distance to the listener)
// and without a listener it sounds flat (rolloff 1).
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/wav_reader.h"

namespace engine {

constexpr int mix_channels = 2;
constexpr float rolloff_near = 10.0f;
constexpr float rolloff_far = 50.0f;

// A clip converted once for the mix: interleaved stereo at the mix's rate.
struct mix_clip {
    std::vector<float> samples;
    std::size_t frames() const { return samples.size() / mix_channels; }
};
// Mono is heard on both sides; another rate is resampled (linearly).
std::shared_ptr<const mix_clip> convert_for_mix(const pcm_samples& pcm, int mix_rate);

struct voice {
    // One play of one source: a voice of another play starts its clip again.
    std::uint64_t source = 0;
    std::uint32_t play = 0;
    std::shared_ptr<const mix_clip> clip;
    std::size_t cursor = 0;  // the next frame of the clip
    float gain = 1.0f;       // the source's gain (volume and mixer groups)
    float spatial_blend = 0.0f;
    glm::vec3 position{0.0f};
    bool loop = false;
    bool paused = false;
};

// The rolloff at a distance, 1 near to 0 far.
float rolloff(float distance);
// What a voice sounds at for a listener at `listener` (none: flat).
float heard_gain(const voice& v, const std::optional<glm::vec3>& listener);

// Fills `out` (interleaved stereo frames) with the sum of every voice that is not paused, each
// from its cursor at its heard gain, clamped to [-1, 1], and moves the cursors on. A looping
// voice wraps to its start; another stays silent at its end.
void mix(std::span<voice> voices, const std::optional<glm::vec3>& listener, std::span<float> out);

}  // namespace engine
