/*
 * Works out a wav asset's play time as frames divided by rate, giving nothing for other kinds or
 * an unreadable format.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/wav_reader.h"

namespace engine {

std::optional<float> clip_length(const asset& a) {
    if (a.kind != "wav") return std::nullopt;
    std::string error;
    const std::optional<wav_format> format = read_wav_format(a.bytes, error);
    if (!format) return std::nullopt;
    return static_cast<float>(static_cast<double>(format->frames()) / format->rate);
}

}  // namespace engine
