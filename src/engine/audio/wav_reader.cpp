/*
 * Walks the chunks of a WAV file held in memory, checks that its format can be played, and turns
 * the sample bytes into floats. read_wav_format copies no samples, so the buffer must stay alive
 * until decode_samples has run on the result. decode_samples relies on the checks made before it:
 * it takes anything but 8 bits as 16.
 */
#include "engine/audio/wav_reader.h"

#include <cstdint>

namespace engine {

namespace {

// The caller makes sure that the bytes exist and that count is at most 4. The bytes 44 AC 00 00
// (hex) give 68 + 172 * 256 = 44100.
std::uint32_t little_endian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < count; ++i)
        v |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

constexpr std::uint32_t pcm_format_tag = 1;

}  // namespace

std::optional<wav_format> read_wav_format(std::string_view bytes, std::string& error) {
    const auto fail = [&error](std::string reason) -> std::optional<wav_format> {
        error = std::move(reason);
        return std::nullopt;
    };
    // The size test comes first, since substr throws when it starts past the end.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return fail("not a RIFF WAVE file");
    std::optional<wav_format> format;
    // Chunks: a four-letter id, a 32-bit size, the data padded to an even size.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = little_endian(bytes, at + 4, 4);
        const std::size_t data = at + 8;
        // The loop condition keeps data within the file, so the subtraction cannot wrap. A chunk
        // claiming 1000 bytes with 600 left gives 600.
        const std::size_t present = std::min(size, bytes.size() - data);
        if (id == "fmt ") {
            // The fields read below reach exactly 16 bytes into the chunk.
            if (present < 16) return fail("the format chunk is shorter than 16 bytes");
            const std::uint32_t tag = little_endian(bytes, data, 2);
            format.emplace();
            format->channels = static_cast<int>(little_endian(bytes, data + 2, 2));
            // Dropping the top bit keeps the int from going negative.
            format->rate = static_cast<int>(little_endian(bytes, data + 4, 4) & 0x7fffffffu);
            format->bits = static_cast<int>(little_endian(bytes, data + 14, 2));
            if (tag != pcm_format_tag) return fail("not PCM (format " + std::to_string(tag) + ")");
            if (format->channels != 1 && format->channels != 2)
                return fail(std::to_string(format->channels) + " channels (1 or 2 are played)");
            if (format->bits != 8 && format->bits != 16)
                return fail(std::to_string(format->bits) + " bits a sample (8 or 16 are played)");
            if (format->rate < min_wav_rate || format->rate > max_wav_rate)
                return fail("a rate of " + std::to_string(format->rate) + " (" +
                            std::to_string(min_wav_rate) + " to " + std::to_string(max_wav_rate) +
                            " are played)");
        } else if (id == "data") {
            if (!format) return fail("the data chunk comes before the format chunk");
            // Never zero, as channels and bits were checked when the format chunk was read.
            const std::size_t frame_bytes = static_cast<std::size_t>(format->channels) * (format->bits / 8);
            // Cuts a partial last frame: 1003 bytes of 16-bit stereo, 4 bytes a frame, become
            // 1000.
            format->data = bytes.substr(data, present - present % frame_bytes);
            format->truncated = present < size;
            return format;
        }
        // Skips the padding byte after an odd size: a 5-byte chunk takes up 6.
        at = data + size + (size & 1u);
    }
    return fail("no data chunk");
}

pcm_samples decode_samples(const wav_format& format) {
    pcm_samples out{format.channels, format.rate, {}};
    const std::string_view d = format.data;
    if (format.bits == 8) {
        out.samples.reserve(d.size());
        // Unsigned samples centre on 128: 0 becomes -1, 128 becomes 0 and 255 about 0.992.
        for (const char c : d)
            out.samples.push_back((static_cast<float>(static_cast<unsigned char>(c)) - 128.0f) / 128.0f);
    } else {
        out.samples.reserve(d.size() / 2);
        // The 16-bit cast restores the sign: 0x8000 is -32768 and becomes -1. A lone last byte is
        // left out.
        for (std::size_t i = 0; i + 1 < d.size(); i += 2)
            out.samples.push_back(static_cast<float>(static_cast<std::int16_t>(little_endian(d, i, 2))) /
                                  32768.0f);
    }
    return out;
}

}  // namespace engine
