// A grid file's header on arbitrary bytes: sizes within 0-1024 or a reported cause, never a crash
// or a read past the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/world/map_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int32_t width = -1;
    std::int32_t height = -1;
    std::string error;
    const bool read =
        game::read_grid_header(std::string_view(reinterpret_cast<const char*>(data), size), width, height, error);
    if (read && (width < 0 || width > game::max_map_size || height < 0 || height > game::max_map_size)) std::abort();
    if (!read && error.empty()) std::abort();
    return 0;
}
