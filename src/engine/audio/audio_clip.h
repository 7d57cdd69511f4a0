#pragma once
// What the null audio backend knows of a clip: whether an asset is one and how long it plays.
#include <optional>

#include "engine/assets/asset_db.h"

namespace engine {

// The clip's length in seconds; nothing when the asset is not a clip (only PCM WAV files are
// read: a RIFF "WAVE" file with a "fmt " chunk before its "data" chunk).
std::optional<float> clip_length(const asset& a);

}  // namespace engine
