// Prefab text built into a fresh world, then one frame run: a bad file is an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::set_stderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::world w;
    engine::build_prefab(w, std::string_view(reinterpret_cast<const char*>(data), size), "prefab/fuzz");
    w.step(1.0f / 60);
    return 0;
}
