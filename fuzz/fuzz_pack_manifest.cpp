// The pack manifest as a download would carry it: parsed, then every pack's dependencies resolved.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/content_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::pack_manifest manifest;
    std::string error;
    if (!engine::pack_manifest::parse(std::string_view(reinterpret_cast<const char*>(data), size), manifest,
                                      error))
        return 0;
    for (const auto& [pack, dependencies] : manifest.packs()) manifest.GetAllDependencies(pack);
    return 0;
}
