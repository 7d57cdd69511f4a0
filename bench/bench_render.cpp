// Skinning a hundred units each frame: every unit moves, then a backend-like pass builds every
// bone matrix (bone world x inverse bind) of four skinned renderers per unit. Measured beside the
// same arithmetic over plain arrays, so the ratio is what the objects, handles and cached world
// matrices cost.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace {

constexpr int k_units = 100;
constexpr int k_bones = 30;
constexpr int k_renderers = 4;

glm::mat4 bone_local(int j) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.1f, 0)), 0.01f * static_cast<float>(j),
                       glm::vec3(0, 0, 1));
}

std::shared_ptr<engine::mesh> skinned_mesh() {
    auto m = std::make_shared<engine::mesh>();
    m->name = "bench:body";
    glm::mat4 world(1.0f);
    for (int j = 0; j < k_bones; ++j) {
        world = world * bone_local(j);
        m->inverse_binds.push_back(glm::inverse(world));
    }
    return m;
}

void skinned_units(benchmark::State& state) {
    engine::world w;
    const auto shared = skinned_mesh();
    std::vector<engine::object*> units;
    std::vector<engine::skinned_mesh_renderer*> renderers;
    for (int u = 0; u < k_units; ++u) {
        engine::object& unit = w.create_object("unit");
        std::vector<engine::weak<engine::object>> bones;
        engine::object* parent = &unit;
        for (int j = 0; j < k_bones; ++j) {
            parent = &parent->create_child("bone");
            parent->get_transform().set_local_position({0, 0.1f, 0});
            parent->get_transform().set_local_rotation(
                glm::angleAxis(0.01f * static_cast<float>(j), glm::vec3(0, 0, 1)));
            bones.emplace_back(parent);
        }
        for (int r = 0; r < k_renderers; ++r) {
            auto& s = unit.create_child("part").add_component<engine::skinned_mesh_renderer>();
            s.set_shared_mesh(shared);
            s.set_bones(bones);
            renderers.push_back(&s);
        }
        units.push_back(&unit);
    }
    std::vector<glm::mat4> out;
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.01f;
        for (auto* u : units) u->get_transform().set_local_position({x, 0, 0});
        for (auto* r : renderers) {
            r->skin_matrices(out);
            benchmark::DoNotOptimize(out.data());
        }
    }
}
BENCHMARK(skinned_units)->Unit(benchmark::kMicrosecond);

// The baseline: each unit's bone chain as local matrices, world matrices built down the chain once
// per frame, then every renderer's matrices from them.
void plain_arrays(benchmark::State& state) {
    const auto shared = skinned_mesh();
    std::vector<glm::mat4> locals;
    for (int j = 0; j < k_bones; ++j) locals.push_back(bone_local(j));
    std::vector<glm::mat4> worlds(static_cast<std::size_t>(k_units * k_bones));
    std::vector<glm::mat4> out(k_bones);
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.01f;
        for (int u = 0; u < k_units; ++u) {
            glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(x, 0, 0));
            for (int j = 0; j < k_bones; ++j)
                worlds[static_cast<std::size_t>(u * k_bones + j)] = world =
                    world * locals[static_cast<std::size_t>(j)];
        }
        for (int u = 0; u < k_units; ++u)
            for (int r = 0; r < k_renderers; ++r) {
                for (int j = 0; j < k_bones; ++j)
                    out[static_cast<std::size_t>(j)] = worlds[static_cast<std::size_t>(u * k_bones + j)] *
                                                       shared->inverse_binds[static_cast<std::size_t>(j)];
                benchmark::DoNotOptimize(out.data());
            }
    }
}
BENCHMARK(plain_arrays)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
