#pragma once
// Reading one zip entry in chunks while counting its bytes. The zip library hands out a deflated
// entry's data past the size its headers declare without a word, so the count is ours: an entry
// that holds more or fewer bytes than it declares, or fails its checksum, is damaged.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct zip;

namespace engine {

// Reads entry `index` of `archive`, declared `declared` bytes long, handing each chunk of at most
// `chunk_bytes` to `sink`; a sink returning false stops the read (its cause set by the sink).
// False with the cause in `error` when the entry cannot be read whole as declared.
bool read_zip_entry(zip* archive, std::uint64_t index, std::uint64_t declared, std::size_t chunk_bytes,
                    const std::function<bool(std::string_view)>& sink, std::string& error);

}  // namespace engine
