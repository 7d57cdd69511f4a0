// A content pack as a download would carry it: opened from a file, then every entry loaded.
// A damaged archive or a lying entry is refused, never a crash or a huge allocation.
#include <unistd.h>
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/assets/content_pack.h"

namespace {

const std::filesystem::path& pack_file() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("delve_fuzz_pack_" + std::to_string(getpid()));
    return file;
}

// The names the pack addresses its entries by, read with libzip itself (nothing when it will not open).
std::vector<std::string> entry_names(const std::filesystem::path& file) {
    std::vector<std::string> names;
    int code = 0;
    zip* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr) return names;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0)) {
            const std::string_view entry(name);
            const auto slash = entry.rfind('/');
            names.push_back(
                engine::asset_key(slash == std::string_view::npos ? entry : entry.substr(slash + 1)));
        }
    zip_discard(archive);
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(pack_file(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    auto pack = engine::content_pack::open(pack_file(), error);
    if (!pack) return 0;
    for (const std::string& name : entry_names(pack_file())) pack->load(name);
    return 0;
}
