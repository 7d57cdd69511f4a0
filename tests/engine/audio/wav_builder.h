#pragma once
// Small PCM WAV files built in memory for the audio tests.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

inline std::string u32_le(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}
inline std::string u16_le(std::uint32_t v) { return u32_le(v).substr(0, 2); }

struct wav_spec {
    int channels = 1;
    int rate = 44100;
    int bits = 16;
    int format_tag = 1;  // PCM
};

// A WAV file of `spec` whose data chunk holds `data` and claims `claimed` bytes (by default, as many
// as it holds).
inline std::string wav_file(const wav_spec& spec, const std::string& data, std::int64_t claimed = -1) {
    const std::uint32_t block = static_cast<std::uint32_t>(spec.channels * spec.bits / 8);
    const std::string fmt = u16_le(static_cast<std::uint32_t>(spec.format_tag)) +
                            u16_le(static_cast<std::uint32_t>(spec.channels)) +
                            u32_le(static_cast<std::uint32_t>(spec.rate)) +
                            u32_le(static_cast<std::uint32_t>(spec.rate) * block) + u16_le(block) +
                            u16_le(static_cast<std::uint32_t>(spec.bits));
    const auto size =
        static_cast<std::uint32_t>(claimed < 0 ? static_cast<std::int64_t>(data.size()) : claimed);
    const std::string body = "WAVE" + std::string("fmt ") + u32_le(16) + fmt + "data" + u32_le(size) + data;
    return "RIFF" + u32_le(static_cast<std::uint32_t>(body.size())) + body;
}

// 16-bit samples, interleaved by channel.
inline std::string pcm16(const std::vector<std::int16_t>& samples) {
    std::string out;
    for (const std::int16_t s : samples) out += u16_le(static_cast<std::uint16_t>(s));
    return out;
}

// 8-bit samples (unsigned, 128 is silence).
inline std::string pcm8(const std::vector<std::uint8_t>& samples) {
    return std::string(samples.begin(), samples.end());
}

}  // namespace engine::testing
