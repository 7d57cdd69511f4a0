// Skinning a hundred units each frame: every unit moves, then a backend-like pass builds every
// bone matrix (bone world x inverse bind) of four skinned renderers per unit. Measured beside the
// same arithmetic over plain arrays, so the ratio is what the objects, handles and cached world
// matrices cost.
// Then a whole frame through the window (SDL's offscreen driver): the game started as delve
// starts it, its HUD over the hero and the hundred sample monsters, and 2,000 block meshes under
// three materials; the frame's CPU time (median of the repetitions), draw calls and triangles,
// with batching on and off.
// Then 300 icon-and-text rows in a scroll view through the window: the list scrolled each frame
// beside the same rows standing (their changed marks clear), the frame's CPU time as a median.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/assets/asset_db.h"
#include "engine/core/application.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/window/window.h"
#include "game/app/boot.h"
#include "game/ui/ui_manager.h"
#include "sample_units.h"

namespace {

// Times four workloads: skinning through engine objects, the same sums over flat arrays, a full
// game frame, and a long UI list. The first two take their inverse binds from skinned_mesh() and
// produce 100 x 4 x 30 = 12,000 matrices a pass, so their times compare directly. The last two
// choose the SDL drivers before opening a window, draw five frames untimed, then time one world
// step plus one draw per pass. Their argument switches the feature under test, batching or
// scrolling, on (1) or off (0).
constexpr int k_units = 100;
constexpr int k_bones = 30;
constexpr int k_renderers = 4;

// The rotation is applied first and the 0.1 offset after it, in the parent's space. Bone 0 is not
// turned and bone 3 turns 0.03 radians about z. skinned_units sets the same offset and angle on
// its bone objects, so a change here must be made there too.
glm::mat4 bone_local(int j) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.1f, 0)), 0.01f * static_cast<float>(j),
                       glm::vec3(0, 0, 1));
}

// Holds bind matrices but no vertices, since nothing here is drawn. Entry j inverts the product of
// locals 0 to j. The units are posed as they were bound, so in plain_arrays each result comes down
// to the unit's own shift along x, apart from rounding.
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
            // Each bone becomes the parent of the next, giving a chain 30 deep under the unit
            // rather than 30 siblings.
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
        // Moving the root changes the world matrix of every bone below it, so no pass can live on
        // matrices cached by the one before.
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
    // Bone j of unit u sits at u * k_bones + j; bone 5 of unit 2 is entry 65.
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
                // The four renderers of a unit get identical results, but the product is still
                // worked out for each one, as the object version does. Sharing it would cut the
                // baseline's work to a quarter and spoil the ratio.
                for (int j = 0; j < k_bones; ++j)
                    out[static_cast<std::size_t>(j)] = worlds[static_cast<std::size_t>(u * k_bones + j)] *
                                                       shared->inverse_binds[static_cast<std::size_t>(j)];
                benchmark::DoNotOptimize(out.data());
            }
    }
}
BENCHMARK(plain_arrays)->Unit(benchmark::kMicrosecond);

// A block: the unit cube, clockwise fronts, one primitive.
std::shared_ptr<engine::mesh> block_mesh() {
    // Each face has its own four corners because a corner's normal differs from face to face,
    // which makes 24 vertices, 36 indices and 12 triangles.
    auto m = std::make_shared<engine::mesh>();
    m->name = "bench:block";
    auto& p = m->primitives.emplace_back();
    const glm::vec3 normals[] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    // Each up must be at right angles to the normal in the same place. The y faces use z, because
    // a y up would be parallel to their normals and the cross product below would be zero.
    const glm::vec3 ups[] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
        // For the first face, n is (0, 0, -1) and up is (0, 1, 0), so right is (1, 0, 0) and c is
        // (0, 0, -0.5). Its first corner, (-1, 1), lands at (-0.5, 0.5, -0.5).
        const glm::vec3 n = normals[f], up = ups[f], right = glm::cross(up, -n), c = n * 0.5f;
        const auto base = static_cast<std::uint32_t>(p.positions.size());
        for (glm::vec2 corner : {glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
            p.positions.push_back(c + right * corner.x * 0.5f + up * corner.y * 0.5f);
            p.normals.push_back(n);
        }
        // The base moves the two triangles on to this face's vertices; the second face starts at 4
        // and gets 4, 5, 6, 4, 6, 7.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) p.indices.push_back(base + i);
    }
    m->bounds_min = glm::vec3(-0.5f);
    m->bounds_max = glm::vec3(0.5f);
    return m;
}

void offscreen_frame(benchmark::State& state) {
    // The last argument, 0, keeps a driver already set in the environment, so a run can be sent to
    // a real display. Both must be set before the window opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::world w;
    auto opened = engine::window::open(w);
    if (!opened.opened) {
        state.SkipWithError(("window: " + opened.why).c_str());
        return;
    }
    game::boot_options options;
    options.data_dir = std::filesystem::temp_directory_path() / "delve_bench_render";
    options.content_dir = DELVE_CONTENT_DIR;
    options.shipped_dir = DELVE_SHIPPED_DIR;
    std::string error;
    if (!game::boot(w, options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto block = block_mesh();
    std::vector<std::shared_ptr<engine::material>> materials;
    for (glm::vec4 c : {glm::vec4(0.6f, 0.5f, 0.4f, 1), glm::vec4(0.4f, 0.4f, 0.45f, 1), glm::vec4(0.3f, 0.6f, 0.3f, 1)}) {
        auto& m = materials.emplace_back(std::make_shared<engine::material>());
        m->m_shader = "unit";
        m->m_color = c;
    }
    // Two layers of 50 x 20 blocks, the top one level with the units' feet, on a floor that holds
    // them up.
    engine::object& blocks = w.create_object("blocks");
    // Spans x -25.5 to 24.5, y -2 to 0 and z -0.5 to 19.5, exactly the outer faces of the two
    // block layers. Change it together with the grid below.
    auto& floor = blocks.add_component<engine::box_collider>();
    floor.set_size({50.0f, 2.0f, 20.0f});
    floor.set_center({-0.5f, -1.0f, 9.5f});
    for (int i = 0; i < 2000; ++i) {
        engine::object& b = blocks.create_child("block");
        // i % 50 gives the column, i / 50 % 20 the row and i / 1000 the layer. Block 1234 is
        // column 34, row 4, layer 1, so it goes to (9, -1.5, 4).
        b.get_transform().set_local_position({static_cast<float>(i % 50) - 25.0f, -0.5f - static_cast<float>(i / 1000),
                                              static_cast<float>(i / 50 % 20)});
        auto& r = b.add_component<engine::mesh_renderer>();
        r.set_shared_mesh(block);
        // Blocks created one after another never share a material; those with the same one are
        // three apart.
        r.set_shared_materials({materials[static_cast<std::size_t>(i % 3)]});
    }
    w.step(1.0f / 60.0f);
    game::sys* root = game::sys::instance();
    // The tests run in order, so a null root is never dereferenced. The last one also does work:
    // it creates the hero that the monsters and the HUD set up below go with.
    if (!root || !root->startup_done() || !root->create_unit(10001001)) {
        state.SkipWithError("the game did not start");
        return;
    }
    bench::hundred_monsters(*root);
    if (auto* ui = root->m_ui_manager.get()) ui->show_main_gui();
    opened.opened->set_batching(state.range(0) != 0);
    for (int i = 0; i < 5; ++i) {  // the first frames upload meshes and textures
        w.step(1.0f / 60.0f);
        opened.opened->draw();
    }
    for (auto _ : state) {
        w.step(1.0f / 60.0f);
        opened.opened->draw();
    }
    // Copied into the counters before the window is reset below, as the figures come from it. They
    // are read once after the loop, not averaged over frames.
    const engine::draw_stats& drawn = opened.opened->stats();
    state.counters["draw_calls"] = drawn.draw_calls;
    state.counters["triangles"] = static_cast<double>(drawn.triangles);
    opened.opened.reset();
    std::error_code ec;
    // With an error code passed in, a failed delete does not throw out of the benchmark.
    std::filesystem::remove_all(options.data_dir, ec);
}
// The whole function runs again for each repetition, with a new world, window and boot, so the
// median is taken over separate starts.
BENCHMARK(offscreen_frame)
    ->ArgName("batching")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// With the anchors and pivot all at zero, min is the offset of the rect's corner from the parent's
// and size is its full size, with no stretching. The rect is returned so that the caller can hand
// it to the scroll view.
engine::rect& placed(engine::object& o, glm::vec2 min, glm::vec2 size) {
    auto& r = o.add_component<engine::rect>();
    r.set_anchor_min({0, 0});
    r.set_anchor_max({0, 0});
    r.set_pivot({0, 0});
    r.set_anchored_position(min);
    r.set_size_delta(size);
    return r;
}

void scrolled_rows(benchmark::State& state) {
    constexpr int k_rows = 300;
    constexpr float row_height = 60.0f;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::world w;
    // The game is not booted here, so the content root that the sprites load from is set by hand.
    w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
    w.service<engine::application>().set_resolution(1138, 640, false);
    auto opened = engine::window::open(w);
    if (!opened.opened) {
        state.SkipWithError(("window: " + opened.why).c_str());
        return;
    }
    engine::object& canvas = w.create_object("canvas");
    canvas.add_component<engine::rect>();
    engine::object& list = canvas.create_child("list");
    placed(list, {100, 20}, {500, 600});
    auto& view = list.add_component<engine::scroll_view>();
    view.m_horizontal = false;
    engine::object& content = list.create_child("content");
    // The content is 300 x 60 = 18,000 high and starts at 600 - 18,000 = -17,400, which puts its
    // top edge level with the top of the 600 high list.
    view.m_content = &placed(content, {0, 600 - k_rows * row_height}, {500, k_rows * row_height});
    for (int i = 0; i < k_rows; ++i) {
        engine::object& row = content.create_child("row");
        // Counts down from the top: row 0 sits at 299 x 60 = 17,940 and row 299 at 0.
        placed(row, {0, (k_rows - 1 - i) * row_height}, {500, row_height});
        engine::object& icon = row.create_child("icon");
        placed(icon, {5, 5}, {50, 50});
        icon.add_component<engine::image>().set_sprite(i % 2 ? "ui/icon/bag" : "ui/icon/build");
        engine::object& name = row.create_child("name");
        placed(name, {70, 0}, {420, row_height});
        auto& t = name.add_component<engine::text>();
        t.set_text("Row " + std::to_string(i) + " of the list");
        t.set_font_size(24);
        t.set_alignment(engine::text_alignment::middle_left);
    }
    const bool scrolling = state.range(0) != 0;
    for (int i = 0; i < 5; ++i) {  // the first frames upload sprites and texts
        w.step(1.0f / 60.0f);
        opened.opened->draw();
    }
    int frame = 0;
    for (auto _ : state) {
        // Goes from 0 up to 119/120 in steps of 1/120, then jumps back to 0 on frame 120, so the
        // position changes on each timed frame. In the standing run it is never set.
        if (scrolling) view.set_vertical_normalized_position(static_cast<float>(frame++ % 120) / 120.0f);
        w.step(1.0f / 60.0f);
        opened.opened->draw();
    }
    state.counters["draw_calls"] = opened.opened->stats().draw_calls;
}
BENCHMARK(scrolled_rows)
    ->ArgName("scrolling")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
