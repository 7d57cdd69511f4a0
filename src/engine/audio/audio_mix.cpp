/*
 * Converts clips to stereo at the mix rate, then sums voices into an output buffer. Conversion
 * comes first, so mix can copy frames one for one and needs only a gain and a cursor per voice.
 * The cursor lives in the voice and carries its place from one call to the next.
 */
#include "engine/audio/audio_mix.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<const mix_clip> convert_for_mix(const pcm_samples& pcm, int mix_rate) {
    auto out = std::make_shared<mix_clip>();
    const std::size_t channels = static_cast<std::size_t>(pcm.channels);
    const std::size_t in_frames = channels ? pcm.samples.size() / channels : 0;
    if (in_frames == 0 || pcm.rate <= 0 || mix_rate <= 0) return out;
    // Input frames per output frame: 22050 Hz into 44100 gives 0.5, so 100 frames become 200, and
    // output frame 3 lies at 1.5, halfway between inputs 1 and 2.
    const double step = static_cast<double>(pcm.rate) / mix_rate;
    const auto out_frames = static_cast<std::size_t>(static_cast<double>(in_frames) / step);
    out->samples.resize(out_frames * mix_channels);
    const auto sample = [&](std::size_t frame, std::size_t side) {
        // Clamping the frame repeats the last one where frame + 1 runs past the end; clamping the
        // side gives a mono clip's one channel to both sides.
        return pcm.samples[std::min(frame, in_frames - 1) * channels + std::min(side, channels - 1)];
    };
    for (std::size_t i = 0; i < out_frames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto frame = static_cast<std::size_t>(at);
        const auto t = static_cast<float>(at - static_cast<double>(frame));
        for (std::size_t side = 0; side < mix_channels; ++side)
            out->samples[i * mix_channels + side] =
                sample(frame, side) + (sample(frame + 1, side) - sample(frame, side)) * t;
    }
    return out;
}

float rolloff(float distance) {
    // The negated test also gives a NaN distance full gain. At 30 metres the line below yields (50
    // - 30) / 40 = 0.5.
    if (!(distance > rolloff_near)) return 1.0f;
    return std::max(0.0f, (rolloff_far - distance) / (rolloff_far - rolloff_near));
}

float heard_gain(const voice& v, const std::optional<glm::vec3>& listener) {
    const float near = listener ? rolloff(glm::distance(v.position, *listener)) : 1.0f;
    return v.gain * ((1.0f - v.spatial_blend) + v.spatial_blend * near);
}

void mix(std::span<voice> voices, const std::optional<glm::vec3>& listener, std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const std::size_t frames = out.size() / mix_channels;
    for (voice& v : voices) {
        const std::size_t length = v.clip ? v.clip->frames() : 0;
        if (v.paused || length == 0) continue;
        const float gain = heard_gain(v, listener);
        for (std::size_t i = 0; i < frames; ++i) {
            // Checked before the read, so the cursor may rest at length between calls. A voice
            // that does not loop stays there and adds nothing from then on.
            if (v.cursor >= length) {
                if (!v.loop) break;
                v.cursor = 0;
            }
            for (std::size_t side = 0; side < mix_channels; ++side)
                out[i * mix_channels + side] += v.clip->samples[v.cursor * mix_channels + side] * gain;
            ++v.cursor;
        }
    }
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace engine
