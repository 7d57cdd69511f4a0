#pragma once
// PCM WAV files: a RIFF "WAVE" file with a "fmt " chunk before its "data" chunk, 8-bit
// (unsigned) or 16-bit (signed) samples, mono or stereo, at any rate. Downloaded content may
// carry any bytes, so nothing here trusts the file: a data chunk claiming more bytes than the
// file holds gives what is there.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Rates outside these are refused: the lowest bounds what converting a clip for the mix may
// make of a small file.
constexpr int min_wav_rate = 8000;
constexpr int max_wav_rate = 192000;

struct wav_format {
    int channels = 0;
    int rate = 0;  // frames a second
    int bits = 0;
    std::string_view data;   // the sample bytes present, whole frames only
    bool truncated = false;  // the data chunk claimed more bytes than the file holds
    std::size_t frames() const { return data.size() / (static_cast<std::size_t>(channels) * (bits / 8)); }
};

// The format and the sample bytes of a WAV file (pointing into `bytes`); nothing, with the
// reason in `error`, when it is not one this reader plays.
std::optional<wav_format> read_wav_format(std::string_view bytes, std::string& error);

// Samples in [-1, 1], interleaved by channel.
struct pcm_samples {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;
};
pcm_samples decode_samples(const wav_format& format);

}  // namespace engine
