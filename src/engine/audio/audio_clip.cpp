#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <string_view>

namespace engine {

namespace {

std::uint32_t little_endian_u32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

}  // namespace

std::optional<float> clip_length(const asset& a) {
    if (a.kind != "wav") return std::nullopt;
    const std::string_view bytes = a.bytes;
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return std::nullopt;
    std::uint32_t byte_rate = 0;
    // Chunks: a four-letter id, a 32-bit size, the data padded to an even size.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = little_endian_u32(bytes, at + 4);
        const std::size_t data = at + 8;
        if (id == "fmt " && size >= 12 && data + 12 <= bytes.size())
            byte_rate = little_endian_u32(bytes, data + 8);
        if (id == "data") {
            if (byte_rate == 0) return std::nullopt;
            const std::size_t present = std::min<std::size_t>(size, bytes.size() - data);
            return static_cast<float>(static_cast<double>(present) / byte_rate);
        }
        at = data + size + (size & 1u);
    }
    return std::nullopt;
}

}  // namespace engine
