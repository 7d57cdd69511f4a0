#pragma once
// Whether an asset is an audio clip and how long it plays.
#include <optional>

#include "engine/assets/asset_db.h"

namespace engine {

// The clip's length in seconds; nothing when the asset is not a clip this engine plays (a PCM
// WAV file as wav_reader.h reads it).
std::optional<float> clip_length(const asset& a);

}  // namespace engine
