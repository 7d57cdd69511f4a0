// The WAV reader on arbitrary bytes: reads a clip or reports why not, and what it reads converts
// for the mix, never crashing and never growing past what the rate bounds allow.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/audio_mix.h"
#include "engine/audio/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto format =
        engine::read_wav_format(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (format) engine::convert_for_mix(engine::decode_samples(*format), 44100);
    return 0;
}
