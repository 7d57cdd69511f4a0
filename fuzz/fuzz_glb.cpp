// Bytes read as a glTF binary model, built into a fresh world and skinned once: a bad file is an
// error, never a crash or a read past a buffer.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/model.h"
#include "engine/render/skinned_mesh_renderer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::set_stderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto r =
        engine::parse_glb(std::string_view(reinterpret_cast<const char*>(data), size), "mesh/fuzz");
    if (!r.ok()) return 0;
    engine::world w;
    engine::build_model(*r.loaded, w.create_object("model"));
    std::vector<glm::mat4> bones;
    for (auto* s : w.find("model")->get_components_in_children<engine::skinned_mesh_renderer>())
        s->skin_matrices(bones);
    w.step(1.0f / 60);
    return 0;
}
