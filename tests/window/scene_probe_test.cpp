// Pixel probes on tiny scenes, one table: each case builds a few objects, draws one frame at
// 320 x 180 and reads one pixel.
#include <stb/stb_image_write.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/asset_db.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "window/window_fixture.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

// One face, `half` a side, `ahead` along its normal from the origin; clockwise seen from outside.
// The image's top row (v = 0) is at the face's top.
void add_face(engine::mesh_primitive& p, glm::vec3 normal, glm::vec3 up, float half) {
    // For a face towards -z with +y up this gives +x, which is right for a viewer looking along
    // +z. The corners then go top left, top right, bottom right, bottom left.
    const glm::vec3 right = glm::cross(up, -normal), centre = normal * half;
    // Taken before the corners are added, so that several faces can share one primitive: the
    // second face's indices start at 4.
    const auto base = static_cast<std::uint32_t>(p.positions.size());
    const glm::vec3 corners[] = {centre - right * half + up * half, centre + right * half + up * half,
                                 centre + right * half - up * half, centre - right * half - up * half};
    const glm::vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        p.positions.push_back(corners[i]);
        p.normals.push_back(normal);
        p.uvs.push_back(uvs[i]);
    }
    // Two triangles that share the diagonal from top left to bottom right, both wound the same
    // way.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) p.indices.push_back(base + i);
}

// A card 2 units a side facing -z, where the probes' camera stands. The face is built one unit in
// front of the origin and then flattened onto it, so the bounds have no depth.
std::shared_ptr<engine::mesh> quad_mesh(const std::string& name) {
    auto m = std::make_shared<engine::mesh>();
    m->name = name;
    m->primitives.emplace_back();
    add_face(m->primitives[0], {0, 0, -1}, {0, 1, 0}, 1.0f);
    for (auto& p : m->primitives[0].positions) p.z = 0.0f;  // a flat card through the origin
    m->bounds_min = {-1, -1, 0};
    m->bounds_max = {1, 1, 0};
    return m;
}

std::shared_ptr<engine::mesh> cube_mesh() {
    auto m = std::make_shared<engine::mesh>();
    m->name = "test:cube";
    m->primitives.emplace_back();
    const glm::vec3 y{0, 1, 0}, z{0, 0, 1};
    for (glm::vec3 n : {glm::vec3(0, 0, -1), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0)})
        add_face(m->primitives[0], n, y, 1.0f);
    // The top and bottom need another up direction: y is parallel to their normals, the cross
    // product would be zero and the face would collapse to a line.
    add_face(m->primitives[0], {0, 1, 0}, z, 1.0f);
    add_face(m->primitives[0], {0, -1, 0}, -z, 1.0f);
    m->bounds_min = glm::vec3(-1);
    m->bounds_max = glm::vec3(1);
    return m;
}

// With both floats at 0 the colour is drawn as it is. "_bright" moves it towards white and
// "_alpha" takes it away, so 1 there means invisible, not opaque.
std::shared_ptr<engine::material> colored(glm::vec4 c, float bright = 0.0f, float alpha = 0.0f) {
    auto mat = std::make_shared<engine::material>();
    mat->m_shader = "unit";
    mat->m_color = c;
    mat->set_float("_bright", bright);
    mat->set_float("_alpha", alpha);
    return mat;
}

// Building blocks for one scene in a world owned by the fixture. It holds only references, so it
// must not outlive the world or the camera, and the objects it makes stay in the world after it is
// gone.
struct tiny_scene {
    engine::world& w;
    engine::camera& cam;

    // The name goes to both the object and its mesh. The returned renderer belongs to the world,
    // and callers use it to change the mesh, scale or layer.
    engine::mesh_renderer& card(glm::vec3 at, std::shared_ptr<engine::material> mat, std::string name = "test:card") {
        auto& o = w.create_object(name);
        o.get_transform().set_local_position(at);
        auto& r = o.add_component<engine::mesh_renderer>();
        r.set_shared_mesh(quad_mesh(name));
        r.set_shared_materials({std::move(mat)});
        return r;
    }
    // A red card skinned to one bone: the renderer's object at `at`, the bone at `bone_at` in
    // the world.
    void skin(glm::vec3 at, glm::vec3 bone_at, bool update_when_offscreen) {
        auto mesh = quad_mesh("test:skin");
        // With an identity bind matrix and full weight on joint 0, the bone's place alone decides
        // where the card appears. At about 31 pixels a metre, a bone at x = 2.5 puts the card's
        // middle near pixel 160 + 78 = 238.
        mesh->inverse_binds = {glm::mat4(1.0f)};
        for (std::size_t i = 0; i < mesh->primitives[0].positions.size(); ++i) {
            // Joints and weights run parallel to the positions, one entry for each vertex.
            mesh->primitives[0].joints.emplace_back(0, 0, 0, 0);
            mesh->primitives[0].weights.emplace_back(1, 0, 0, 0);
        }
        auto& o = w.create_object("skinned");
        o.get_transform().set_local_position(at);
        auto& r = o.add_component<engine::skinned_mesh_renderer>();
        r.set_shared_mesh(mesh);
        r.set_shared_materials({colored({1, 0, 0, 1})});
        r.m_update_when_offscreen = update_when_offscreen;
        // The bone is a root object and not a child of the renderer's, so a case can put one in
        // view and the other out of it.
        auto& bone = w.create_object("bone");
        bone.get_transform().set_local_position(bone_at);
        r.set_bones({engine::weak<engine::object>(&bone)});
    }
    // An object stretched over `parent` (a new canvas when null).
    engine::object& stretched(engine::object* parent = nullptr, const char* name = "image") {
        if (!parent) {
            parent = &w.create_object("canvas");
            parent->add_component<engine::rect>();
        }
        auto& child = parent->create_child(name);
        auto& r = child.add_component<engine::rect>();
        // Anchors at opposite corners with no size delta make the rect exactly as large as its
        // parent, which is the whole frame under a new canvas.
        r.set_anchor_min({0, 0});
        r.set_anchor_max({1, 1});
        r.set_size_delta({0, 0});
        return child;
    }
    engine::image& screen_image(glm::vec4 color, engine::object* parent = nullptr) {
        auto& img = stretched(parent).add_component<engine::image>();
        img.set_color(color);
        return img;
    }
    engine::raw_image& screen_raw() { return stretched().add_component<engine::raw_image>(); }
    // A 1 x 8 texture: four red rows below four blue ones (filtering keeps the probed rows pure).
    static std::shared_ptr<engine::texture> red_under_blue() {
        auto t = std::make_shared<engine::texture>(1, 8);
        // Row 0 is the bottom one here, unlike in the PNG that SetUp writes, whose first row is
        // the top.
        for (int y = 0; y < 8; ++y) t->set_pixel(0, y, y < 4 ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 1));
        // Pixels that are set reach the screen only after an apply.
        t->apply();
        return t;
    }
};

// One row of the table: the scene to build and the single pixel that tells whether it was drawn
// right.
struct probe_case {
    const char* what;
    std::function<void(tiny_scene&)> build;
    glm::ivec2 at;  // pixel from the top-left corner of the 320 x 180 frame
    glm::ivec4 expected;
};

constexpr glm::ivec4 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255}, white{255, 255, 255, 255};
constexpr glm::ivec4 green{0, 255, 0, 255};

class scene_probe : public window_fixture {
protected:
    void SetUp() override {
        window_fixture::SetUp();
        // A skip or a fatal failure in the base only returns from the base's own function, so it
        // has to be looked for here before the world and its services are used.
        if (IsSkipped() || HasFatalFailure()) return;
        // A 2 x 8 texture: four red rows above four blue ones (tall enough that filtering keeps
        // the probed rows pure).
        folder = fs::temp_directory_path() / ("delve_probe_" + std::to_string(::getpid()));
        fs::create_directories(folder / "texture");
        std::vector<unsigned char> pixels;
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 2; ++column)
                pixels.insert(pixels.end(), {static_cast<unsigned char>(row < 4 ? 255 : 0), 0,
                                             static_cast<unsigned char>(row < 4 ? 0 : 255), 255});
        // The last argument is the length of a row in bytes: 2 pixels of 4 channels.
        ASSERT_TRUE(stbi_write_png((folder / "texture/up_red.png").c_str(), 2, 8, 4, pixels.data(), 8));
        fs::create_directories(folder / "material");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(folder / "material/ui_grey.xml") << "<material shader=\"ui_grey\" color=\"1 1 1 1\"/>";
        // A GIF named as a PNG: refused by its signature.
        std::ofstream(folder / "texture/disguised.png", std::ios::binary) << "GIF89a\x02\x00\x02\x00";
        // Assets are then named relative to this folder and without their extension, as in
        // "texture/up_red".
        w.service<engine::asset_db>().set_builtin_root(folder);
        // The probes' coordinates are pixels of this resolution.
        w.service<engine::application>().set_resolution(320, 180, false);
        w.service<engine::render_settings>().m_ambient_color = glm::vec4(1.0f);
    }
    void TearDown() override {
        window_fixture::TearDown();
        // The error code keeps the clean-up from throwing. When SetUp returned early the path is
        // still empty and there is nothing to remove.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // The asset root of this run. The process id in its name keeps test processes that run side by
    // side out of each other's files.
    fs::path folder;
};

// Runs the table in one world and one window, emptying the world and resetting the render settings
// before each case, so that a case does not depend on those before it.
TEST_F(scene_probe, each_tiny_scene_draws_its_pixel) {
    auto textured = [](const char* path) {
        // White, so that the texture's colours come through unchanged.
        auto mat = colored(glm::vec4(1.0f));
        mat->m_main_texture = path;
        return mat;
    };
    // A card at the origin covers about 31 pixels each way from the centre, x 129 to 191 and y 59
    // to 121. The mesh texture probes at y = 75 and 105 therefore fall well inside its upper and
    // lower halves.
    const std::vector<probe_case> cases = {
        {"an image's sprite shows its top row at the top",
         [](tiny_scene& s) { s.screen_image(glm::vec4(1.0f)).set_sprite("texture/up_red"); }, {160, 20}, red},
        {"an image's sprite shows its bottom row at the bottom",
         [](tiny_scene& s) { s.screen_image(glm::vec4(1.0f)).set_sprite("texture/up_red"); }, {160, 160}, blue},
        {"a sprite that is no PNG draws nothing",
         [](tiny_scene& s) { s.screen_image(glm::vec4(1.0f)).set_sprite("texture/disguised"); }, {160, 90}, black},
        {"a sprite that does not exist draws nothing",
         [](tiny_scene& s) { s.screen_image(glm::vec4(1.0f)).set_sprite("texture/none"); }, {160, 90}, black},
        {"a mesh's texture shows its top row at the top (v = 0 up)",
         [&](tiny_scene& s) { s.card({0, 0, 0}, textured("texture/up_red")); }, {160, 75}, red},
        {"a mesh's texture shows its bottom row at the bottom",
         [&](tiny_scene& s) { s.card({0, 0, 0}, textured("texture/up_red")); }, {160, 105}, blue},
        {"a mirrored cube shows its near face, lit",
         [](tiny_scene& s) {
             auto& r = s.card({0, 0, 0}, colored({1, 0, 0, 1}), "test:cube");
             r.set_shared_mesh(cube_mesh());
             // A negative scale on one axis reverses the winding on the screen. If culling did not
             // follow, the near face would be dropped and the inside of the far one seen.
             r.get_transform().set_local_scale({-1, 1, 1});
             // Without ambient light, red can come only from the sun on the near face: the far
             // face's normal points along the light and would stay black.
             s.w.service<engine::render_settings>().m_ambient_color = glm::vec4(0, 0, 0, 1);
             auto& sun = s.w.create_object("sun").add_component<engine::light>();
             sun.m_kind = engine::light_kind::directional;  // along +z, into the near face
         },
         {160, 90}, red},
        {"\"_bright\" 1 draws white", [](tiny_scene& s) { s.card({0, 0, 0}, colored({1, 0, 0, 1}, 1.0f)); }, {160, 90},
         white},
        {"\"_alpha\" 1 is gone", [](tiny_scene& s) { s.card({0, 0, 0}, colored({1, 0, 0, 1}, 0.0f, 1.0f)); }, {160, 90},
         black},
        {"\"_alpha\" 0.5 is half seen", [](tiny_scene& s) { s.card({0, 0, 0}, colored({1, 0, 0, 1}, 0.0f, 0.5f)); },
         {160, 90}, {128, 0, 0, 255}},
        {"linear fog hides what lies beyond its end",
         [](tiny_scene& s) {
             auto& fog = s.w.service<engine::render_settings>();
             fog.m_fog = true;
             fog.m_fog_mode = engine::fog_mode::linear;
             fog.m_fog_start = 0.0f;
             // The card is 5 m from the camera, past the end at 2 m, so only the fog's colour is
             // left of it.
             fog.m_fog_end = 2.0f;
             fog.m_fog_color = {0, 1, 0, 1};
             s.card({0, 0, 0}, colored({1, 0, 0, 1}));
         },
         {160, 90}, green},
        {"a layer outside the culling mask is not drawn",
         [](tiny_scene& s) {
             s.card({0, 0, 0}, colored({1, 0, 0, 1})).owner().set_layer(3);
             // Layer n is bit n of the mask: this clears bit 3 and keeps the others.
             s.cam.m_culling_mask = ~(1u << 3);
         },
         {160, 90}, black},
        {"the camera of higher depth draws last",
         [](tiny_scene& s) {
             s.card({0, 0, 0}, colored({1, 0, 0, 1}));
             auto& later = s.w.create_object("later").add_component<engine::camera>();
             later.m_depth = 1.0f;
             later.m_clear_flags = engine::clear_flags::solid_color;
             // Clearing to blue covers the red card only if this camera comes second. In the other
             // order the first camera would clear the blue away and leave red.
             later.m_background_color = {0, 0, 1, 1};
             s.cam.m_depth = 0.0f;
         },
         {160, 90}, blue},
        {"a stacked overlay draws over its base with its own mask",
         [](tiny_scene& s) {
             s.card({0, 0, 0}, colored({1, 0, 0, 1}));
             s.card({0, 0, -1}, colored({0, 0, 1, 1}), "test:overlay_card").owner().set_layer(5);
             // The base leaves out layer 5 and the overlay sees nothing else, so the blue card can
             // reach the frame only through the stack.
             s.cam.m_culling_mask = ~(1u << 5);
             auto& over = s.w.create_object("overlay").add_component<engine::camera>();
             over.get_transform().set_local_position({0, 0, -5});
             over.m_render_type = engine::camera_render_type::overlay;
             over.m_culling_mask = 1u << 5;
             // Clearing depth alone keeps the base's picture under the overlay.
             over.m_clear_flags = engine::clear_flags::depth;
             over.m_depth = -1.0f;  // drawn after its base whatever its own depth
             s.cam.append_to_stack(over);
         },
         {160, 90}, blue},
        {"an overlay outside every stack draws nothing",
         [](tiny_scene& s) {
             // The base sees no layer and adds just its black clear. A green or red pixel would
             // mean that the overlay ran without being in a stack.
             s.cam.m_culling_mask = 0;
             s.card({0, 0, 0}, colored({1, 0, 0, 1}));
             auto& over = s.w.create_object("overlay").add_component<engine::camera>();
             over.get_transform().set_local_position({0, 0, -5});
             over.m_render_type = engine::camera_render_type::overlay;
             over.m_clear_flags = engine::clear_flags::solid_color;
             over.m_background_color = {0, 1, 0, 1};
         },
         {160, 90}, black},
        {"a base camera stacked on another draws only there, on the other's viewport",
         [](tiny_scene& s) {
             s.card({0, 0, 0}, colored({1, 0, 0, 1}));
             // The base has the right half of the frame, x from 160 on. The stacked camera asks
             // for all of it, so blue at x = 60 would show that it used its own viewport or was
             // drawn a second time by itself.
             s.cam.m_viewport = {0.5f, 0.0f, 0.5f, 1.0f};
             auto& late = s.w.create_object("late").add_component<engine::camera>();
             late.m_depth = 5.0f;
             late.m_clear_flags = engine::clear_flags::solid_color;
             late.m_background_color = {0, 0, 1, 1};
             late.m_viewport = {0.0f, 0.0f, 1.0f, 1.0f};
             s.cam.append_to_stack(late);
         },
         {60, 90}, black},
        {"a moved bone moves its skin",
         [](tiny_scene& s) { s.skin({0, 0, 0}, {2.5f, 0, 0}, false); }, {238, 90}, red},
        {"a skin whose renderer is out of view is not drawn, though its bone is in view",
         [](tiny_scene& s) { s.skin({50, 0, 0}, {0, 0, 0}, false); }, {160, 90}, black},
        {"a skin updated off screen is drawn where its bone is",
         [](tiny_scene& s) { s.skin({50, 0, 0}, {0, 0, 0}, true); }, {160, 90}, red},
        {"a radial fill of 0.25 shows the quarter right of the top",
         [](tiny_scene& s) {
             auto& img = s.screen_image({1, 0, 0, 1});
             img.set_fill_method(engine::fill_method::radial_360);
             // A quarter of the turn, clockwise from the top, fills the upper right part of the
             // frame, where the probe at (200, 45) lies.
             img.set_fill_amount(0.25f);
         },
         {200, 45}, red},
        {"a radial fill of 0.25 leaves the quarter left of the top",
         [](tiny_scene& s) {
             auto& img = s.screen_image({1, 0, 0, 1});
             img.set_fill_method(engine::fill_method::radial_360);
             // The same fill probed at the mirrored point (120, 45), which would be red if the
             // fill ran the other way round.
             img.set_fill_amount(0.25f);
         },
         {120, 45}, black},
        {"a raw image shows its run-time texture, lower-left first",
         [](tiny_scene& s) { s.screen_raw().set_texture(tiny_scene::red_under_blue()); }, {160, 160}, red},
        {"a raw image's texture shows its top at the top",
         [](tiny_scene& s) { s.screen_raw().set_texture(tiny_scene::red_under_blue()); }, {160, 20}, blue},
        {"a raw image's uv rect shows the upper half of its asset over all of it",
         [](tiny_scene& s) {
             auto& raw = s.screen_raw();
             raw.set_texture_asset("texture/up_red");
             // The rect is x, y, width and height with y counted from the bottom, so this picks
             // the red rows. The probe lies below the middle, where the whole picture would be
             // blue.
             raw.set_uv_rect({0, 0.5f, 1, 0.5f});
         },
         {160, 120}, red},
        {"a raw image without a picture is a rect in its colour",
         [](tiny_scene& s) { s.screen_raw().set_color({0, 1, 0, 1}); }, {160, 90}, green},
        {"the grey material draws an image as its luminance",
         [](tiny_scene& s) { s.screen_image({1, 0, 0, 1}).set_material("material/ui_grey"); }, {160, 90},
         {76, 76, 76, 255}},
        {"the grey material draws a raw image's picture in grey",
         [](tiny_scene& s) {
             auto& raw = s.screen_raw();
             raw.set_texture(tiny_scene::red_under_blue());
             // The probe hits a blue row, and blue weighs 0.114 in the luminance: 255 * 0.114 is
             // about 29. Red in the case before weighs 0.299, which gives 76.
             raw.set_material("material/ui_grey");
         },
         {160, 20}, {29, 29, 29, 255}},
        {"a canvas group's alpha multiplies what is under it",
         [](tiny_scene& s) {
             engine::object& panel = s.stretched(nullptr, "panel");
             // The alpha is set on the parent and must reach the image below it: white at half
             // over the black clear is 127.5, expected as 128.
             panel.add_component<engine::canvas_group>().set_alpha(0.5f);
             s.screen_image({1, 1, 1, 1}, &panel);
         },
         {160, 90}, {128, 128, 128, 255}},
        {"a scroll view shows its content only inside its viewport",
         [](tiny_scene& s) {
             engine::object& view = s.stretched(nullptr, "view");
             // Halving the right anchor makes the view the left half of the frame, x 0 to 160, so
             // the probe at x = 240 is outside it.
             view.get_component<engine::rect>()->set_anchor_max({0.5f, 1});
             auto& scroll = view.add_component<engine::scroll_view>();
             engine::object& content = s.stretched(&view, "content");
             // On a stretched rect the size delta adds to the parent's size: 160 + 160 makes the
             // content 320 wide, twice the view.
             content.get_component<engine::rect>()->set_size_delta({160, 0});
             scroll.m_content = content.get_component<engine::rect>();
             s.screen_image({1, 0, 0, 1}, &content);
         },
         {240, 90}, black},
        {"a scroll view's content shows inside the viewport",
         [](tiny_scene& s) {
             engine::object& view = s.stretched(nullptr, "view");
             view.get_component<engine::rect>()->set_anchor_max({0.5f, 1});
             auto& scroll = view.add_component<engine::scroll_view>();
             engine::object& content = s.stretched(&view, "content");
             // Here the content keeps the view's own size, and the probe at x = 80 is in the
             // middle of both.
             scroll.m_content = content.get_component<engine::rect>();
             s.screen_image({1, 0, 0, 1}, &content);
         },
         {80, 90}, red},
        {"a black mask at 0.5 halves what is under it",
         [](tiny_scene& s) {
             s.card({0, 0, 0}, colored({1, 1, 1, 1}));
             // The image is blended over the finished 3D picture: black at 0.5 leaves half of the
             // card's white, 127.5.
             s.screen_image({0, 0, 0, 0.5f});
         },
         {160, 90}, {128, 128, 128, 255}},
    };
    for (const probe_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The step after the loop runs before the next scene is built, so the last case's objects
        // are gone from the world by then.
        for (const auto& root : w.roots()) w.destroy(*root);
        w.step(1.0f / 60.0f);
        // Fog or dark ambient light set by one case would otherwise colour the following ones. The
        // reset also drops the white ambient light from SetUp, so it is set again.
        w.service<engine::render_settings>() = {};
        w.service<engine::render_settings>().m_ambient_color = glm::vec4(1.0f);
        auto& eye = w.create_object("eye");
        eye.get_transform().set_local_position({0, 0, -5});
        auto& cam = eye.add_component<engine::camera>();
        cam.m_clear_flags = engine::clear_flags::solid_color;
        // The cases that expect nothing to be drawn look for this black.
        cam.m_background_color = {0, 0, 0, 1};
        tiny_scene s{w, cam};
        c.build(s);
        w.step(1.0f / 60.0f);
        win->draw();
        const glm::ivec4 got = pixel(win->read_frame(), c.at.x, c.at.y);
        // The tolerance of 3 takes up rounding, such as 127.5 stored as 127 or 128.
        for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(got[ch], c.expected[ch], 3) << "channel " << ch;
    }
}

// A run-time texture is drawn anew after each apply, and only then.
TEST_F(scene_probe, a_texture_changed_and_applied_is_drawn_anew) {
    auto& cam = w.create_object("eye").add_component<engine::camera>();
    cam.m_clear_flags = engine::clear_flags::solid_color;
    cam.m_background_color = {0, 0, 0, 1};
    auto& root = w.create_object("canvas");
    root.add_component<engine::rect>();
    auto& o = root.create_child("map");
    auto& r = o.add_component<engine::rect>();
    r.set_anchor_min({0, 0});
    r.set_anchor_max({1, 1});
    r.set_size_delta({0, 0});
    // A single texel stretched over the frame, so the pixel in the middle shows its colour without
    // any filtering between neighbours.
    auto map = std::make_shared<engine::texture>(1, 1);
    map->set_pixel(0, 0, {1, 0, 0, 1});
    map->apply();
    o.add_component<engine::raw_image>().set_texture(map);
    // Draws a new frame on each call, so an unchanged colour comes from the texture and not from
    // reading an old frame again.
    const auto drawn = [&] {
        w.step(1.0f / 60.0f);
        win->draw();
        return pixel(win->read_frame(), 160, 90);
    };
    EXPECT_EQ(drawn(), glm::ivec4(255, 0, 0, 255));
    map->set_pixel(0, 0, {0, 0, 1, 1});
    EXPECT_EQ(drawn(), glm::ivec4(255, 0, 0, 255));  // set, not applied
    map->apply();
    EXPECT_EQ(drawn(), glm::ivec4(0, 0, 255, 255));
}

// A renderer's own mesh goes up again after each change; the shared one it copied stays.
TEST_F(scene_probe, an_own_mesh_is_uploaded_again_when_it_changes) {
    auto& eye = w.create_object("eye");
    eye.get_transform().set_local_position({0, 0, -5});
    auto& cam = eye.add_component<engine::camera>();
    cam.m_clear_flags = engine::clear_flags::solid_color;
    cam.m_background_color = {0, 0, 0, 1};
    tiny_scene s{w, cam};
    auto& left = s.card({-1.5f, 0, 0}, colored({1, 0, 0, 1}), "test:shared");
    auto& right = s.card({1.5f, 0, 0}, colored({1, 0, 0, 1}), "test:shared");
    // Each card was given a mesh of its own. From here both point at one object, so a change
    // written into the shared mesh would show on the left card too.
    right.set_shared_mesh(left.shared_mesh());
    w.step(1.0f / 60.0f);
    // Scaling is about the card's own middle at x = 1.5, so it now reaches from 1.25 to 1.75 m and
    // no longer covers the probe at 2.24 m.
    for (glm::vec3& p : right.own_mesh()->primitives[0].positions) p *= 0.25f;  // a quarter of the size
    // The positions were edited in place, so the renderer has to be told.
    right.mesh_changed();
    w.step(1.0f / 60.0f);
    win->draw();
    // About 31 pixels a metre at the cards' depth: x = 230 is 2.24 m right, x = 90 as far left.
    EXPECT_NEAR(pixel(win->read_frame(), 90, 90)[0], 255, 3);   // the shared mesh is whole
    EXPECT_NEAR(pixel(win->read_frame(), 230, 90)[0], 0, 3);    // the own copy shrank
    // Pixel 207 is about 1.5 m right, the middle of the small card: it shrank and did not vanish.
    EXPECT_NEAR(pixel(win->read_frame(), 207, 90)[0], 255, 3);
    // Undoes the quarter exactly, since both factors are powers of two. No world step follows, so
    // the draw alone has to take up the change.
    for (glm::vec3& p : right.own_mesh()->primitives[0].positions) p *= 4.0f;
    right.mesh_changed();
    win->draw();
    EXPECT_NEAR(pixel(win->read_frame(), 230, 90)[0], 255, 3);  // uploaded again
}

// Colour tags colour their run and nothing else: red letters on the left, blue on the right.
TEST_F(scene_probe, a_colour_run_draws_in_its_colour) {
    auto& root = w.create_object("canvas");
    root.add_component<engine::rect>();
    auto& label = root.create_child("label");
    auto& r = label.add_component<engine::rect>();
    r.set_anchor_min({0, 0});
    r.set_anchor_max({1, 1});
    r.set_size_delta({0, 0});
    auto& t = label.add_component<engine::text>();
    t.set_font_size(80);
    t.set_alignment(engine::text_alignment::middle_center);
    // Covers both ways to write a colour, bare with six digits and quoted with eight, the last two
    // being alpha. Two equal letters in each run put the change of colour at the middle of the
    // centred line.
    t.set_text("<color=#ff0000>HH</color><color=\"#0000ffff\">HH</color>");
    w.step(1.0f / 60.0f);
    win->draw();
    const engine::rgba_image frame = win->read_frame();
    // Counts over the whole frame, so the test does not depend on where the font puts its strokes.
    int red_left = 0, blue_left = 0, red_right = 0, blue_right = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const glm::ivec4 p = pixel(frame, x, y);
            // Strict limits leave out the dim pixels at the letters' soft edges and count the
            // solid ones.
            const bool red = p.r > 200 && p.b < 60, blue = p.b > 200 && p.r < 60;
            (x < frame.width / 2 ? red_left : red_right) += red;
            (x < frame.width / 2 ? blue_left : blue_right) += blue;
        }
    EXPECT_GT(red_left, 50);
    EXPECT_GT(blue_right, 50);
    // A single solid pixel on the wrong side would mean that a colour ran past its closing tag.
    EXPECT_EQ(blue_left, 0);
    EXPECT_EQ(red_right, 0);
}

}  // namespace
}  // namespace window_test
