// Animator controller text: parses or reports file and line, never crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/animator_controller.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::parse_animator_controller(std::string_view(reinterpret_cast<const char*>(data), size),
                                      "anim/fuzz");
    return 0;
}
