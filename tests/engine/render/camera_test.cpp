/*
 * Checks cameras and lights against answers worked out by hand. The fixture gives each camera test
 * a fresh world with one camera of known size and angle. Tests then set its placement, projection
 * or limits and compare pixels, matrices and rays in both directions, from world to screen and
 * back. The remaining tests build scenes from a prefab text or in code, and read the result
 * through the world's services, its objects and a light search.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/assets/prefab.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace {

// Compares by component within 1e-3, since trigonometry and matrix products rarely give exact
// floats. The message names the component, 0 to 2, that is off.
void expect_near(glm::vec3 a, glm::vec3 b) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-3f) << "component " << i;
}

// The numbers are chosen for easy sums. At 90 degrees from bottom to top, the half height seen at
// depth d is d itself, and the 200 by 100 picture makes the half width 2d.
struct a_camera : ::testing::Test {
    a_camera() {
        cam.set_pixel_size({200, 100});
        cam.set_field_of_view(90.0f);
    }
    engine::world w;
    engine::camera& cam = w.create_object("cam").add_component<engine::camera>();
};

TEST_F(a_camera, maps_world_points_to_pixels_with_the_depth_ahead) {
    struct case_ {
        glm::vec3 point;
        glm::vec3 screen;
    };
    // The third screen number is the depth ahead in world units, not a value from 0 to 1. For
    // (-10, 0, 5) the half width at depth 5 is 10, so the point lies on the left edge, at pixel 0.
    const case_ perspective[] = {
        {{0, 0, 10}, {100, 50, 10}},     // straight ahead: the middle
        {{20, 10, 10}, {200, 100, 10}},  // the top right corner at 90 degrees, twice as wide as high
        {{-10, 0, 5}, {0, 50, 5}},
        {{0, 0, -4}, {100, 50, -4}},  // behind: negative depth
    };
    for (const auto& c : perspective) expect_near(cam.world_to_screen(c.point), c.screen);

    // The orthographic size is half the height: 5 gives 10 units over 100 pixels, or 10 pixels a
    // unit at any depth. So (-5, 0, 30) lands 50 pixels left of the middle, at 50.
    cam.m_projection = engine::projection::orthographic;
    cam.set_orthographic_size(5.0f);
    expect_near(cam.world_to_screen({10, 5, 3}), {200, 100, 3});
    expect_near(cam.world_to_screen({-5, 0, 30}), {50, 50, 30});
}

TEST_F(a_camera, follows_its_placement_but_not_its_parents_scale) {
    engine::object& rig = w.create_object("rig");
    rig.get_transform().set_local_scale({3, 3, 3});
    cam.owner().set_parent(&rig, false);
    rig.get_transform().set_local_position({0, 0, -10});
    // The point 10 along +x is then straight ahead of a camera at z -10. Were the rig's scale of 3
    // taken in, the depth would not read 10. Being uniform it would leave the pixels as they are,
    // so the depth is the number that tells.
    cam.get_transform().set_local_euler_angles({0, 90, 0});  // looks along +x
    expect_near(cam.world_to_screen({10, 0, -10}), {100, 50, 10});
    expect_near(cam.world_to_screen({10, 10, -10}), {100, 100, 10});
}

TEST_F(a_camera, agrees_with_the_projection_a_backend_draws_with) {
    cam.get_transform().set_position({1, 2, 3});
    cam.get_transform().set_euler_angles({20, 30, 0});
    for (const glm::vec3 p : {glm::vec3(4, 2, 9), glm::vec3(-3, 5, 12), glm::vec3(1, 1, 4)}) {
        // Dividing by w gives -1 to 1 across the picture, halving and adding 0.5 gives 0 to 1, and
        // the pixel size stretches that to pixels. The depth is left out, as clip space keeps it
        // in another form.
        const glm::vec4 clip = cam.projection_matrix() * cam.world_to_camera() * glm::vec4(p, 1.0f);
        const glm::vec2 pixels = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * cam.pixel_size();
        const glm::vec3 screen = cam.world_to_screen(p);
        EXPECT_NEAR(screen.x, pixels.x, 1e-2f);
        EXPECT_NEAR(screen.y, pixels.y, 1e-2f);
    }
}

TEST_F(a_camera, keeps_its_settings_in_range) {
    cam.set_field_of_view(0.0f);
    EXPECT_EQ(cam.field_of_view(), 1.0f);
    cam.set_field_of_view(500.0f);
    EXPECT_EQ(cam.field_of_view(), 179.0f);
    cam.set_near_clip(-1.0f);
    EXPECT_GT(cam.near_clip(), 0.0f);
    // The far plane is asked to go nearer than the near one, 10 against 50. Whatever distance the
    // camera settles on, far must stay beyond near.
    cam.set_near_clip(50.0f);
    cam.set_far_clip(10.0f);
    EXPECT_GT(cam.far_clip(), cam.near_clip());
    // A picture without height has no ratio of its own, so the aspect reads 1 instead of coming
    // from 0 divided by 0.
    cam.set_pixel_size({0, 0});
    EXPECT_EQ(cam.aspect(), 1.0f);
}

TEST_F(a_camera, draws_the_layers_of_its_mask) {
    // Bit n stands for layer n, and 31 is the last bit. Layers 32 and -1 have no bit, and shifting
    // by them is undefined in C++, so they must be answered with false.
    cam.m_culling_mask = 1u << 5 | 1u << 31;
    EXPECT_TRUE(cam.draws_layer(5));
    EXPECT_TRUE(cam.draws_layer(31));
    EXPECT_FALSE(cam.draws_layer(0));
    EXPECT_FALSE(cam.draws_layer(32));
    EXPECT_FALSE(cam.draws_layer(-1));
}

TEST(scene_render_settings, a_scene_sets_the_world_lighting_and_fog_and_its_cameras_and_lights) {
    engine::world w;
    EXPECT_FALSE(w.service<engine::render_settings>().m_fog);
    // The values differ from one another so that a mixed-up field shows. The mask 8 is bit 3
    // alone, hence layer 3 below, and the view angle of 400 must meet the same limit of 179 as the
    // setter does.
    const auto r = engine::build_prefab(w, R"(<prefab>
      <object name="scene">
        <component type="scene_render_settings" m_ambient_color="0.1 0.2 0.3 1" m_fog="true"
                   m_fog_color="1 0 0 1" m_fog_mode="1" m_fog_start="5" m_fog_end="50"
                   m_fog_density="0.2" m_reflection_intensity="0.5"/>
        <object name="cam"><component type="camera" m_field_of_view="400" m_near_clip="0.5"
                m_far_clip="80" m_depth="2" m_culling_mask="8" m_clear_flags="2" m_projection="1"/></object>
        <object name="lamp"><component type="light" m_kind="0" m_color="1 0.9 0.8 1" m_intensity="2"
                m_range="12" m_spot_angle="45" m_shadows="2"/></object>
      </object></prefab>)",
                                        "scene/test");
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& s = w.service<engine::render_settings>();
    EXPECT_EQ(s.m_ambient_color, glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_TRUE(s.m_fog);
    EXPECT_EQ(s.m_fog_color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(s.m_fog_mode, engine::fog_mode::linear);
    EXPECT_EQ(s.m_fog_start, 5.0f);
    EXPECT_EQ(s.m_fog_end, 50.0f);
    EXPECT_EQ(s.m_fog_density, 0.2f);
    EXPECT_EQ(s.m_reflection_intensity, 0.5f);

    const auto* cam = w.find("scene/cam")->get_component<engine::camera>();
    EXPECT_EQ(cam->field_of_view(), 179.0f);
    EXPECT_EQ(cam->near_clip(), 0.5f);
    EXPECT_EQ(cam->far_clip(), 80.0f);
    EXPECT_EQ(cam->m_depth, 2.0f);
    EXPECT_TRUE(cam->draws_layer(3));
    EXPECT_EQ(cam->m_clear_flags, engine::clear_flags::solid_color);
    EXPECT_EQ(cam->m_projection, engine::projection::orthographic);
    const auto* lamp = w.find("scene/lamp")->get_component<engine::light>();
    EXPECT_EQ(lamp->m_kind, engine::light_kind::spot);
    EXPECT_EQ(lamp->m_color, glm::vec4(1, 0.9f, 0.8f, 1));
    EXPECT_EQ(lamp->intensity(), 2.0f);
    EXPECT_EQ(lamp->range(), 12.0f);
    EXPECT_EQ(lamp->spot_angle(), 45.0f);
    EXPECT_EQ(lamp->m_shadows, engine::light_shadows::soft);
}

TEST_F(a_camera, a_ray_through_a_pixel_meets_the_point_that_maps_to_it) {
    cam.get_transform().set_position({1, 2, 3});
    cam.get_transform().set_euler_angles({20, 30, 0});
    for (const auto projection : {engine::projection::perspective, engine::projection::orthographic}) {
        cam.m_projection = projection;
        for (const glm::vec3 point : {glm::vec3(4, 1, 12), glm::vec3(-3, 5, 9), glm::vec3(1, 2, 20)}) {
            const glm::vec3 px = cam.world_to_screen(point);
            // Only the pixel goes in and the depth is dropped, so the ray can promise the line
            // through the point but not the distance to it.
            const engine::ray r = cam.screen_point_to_ray({px.x, px.y});
            EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
            // The ray starts on the near plane and passes through the point.
            EXPECT_NEAR((cam.world_to_camera() * glm::vec4(r.origin, 1.0f)).z, 0.3f, 1e-3f);
            // With a direction of length 1 the dot product is the distance along the ray to the
            // spot nearest the point. That spot equals the point only when the ray really passes
            // through it.
            const float along = glm::dot(point - r.origin, r.direction);
            expect_near(r.origin + r.direction * along, point);
        }
    }
}

TEST_F(a_camera, a_stack_takes_each_camera_once_at_the_end_never_itself_and_drops_the_destroyed) {
    auto& first = w.create_object("first").add_component<engine::camera>();
    auto& second = w.create_object("second").add_component<engine::camera>();
    cam.append_to_stack(first);
    cam.append_to_stack(second);
    // Asking again for a camera already in the stack neither adds a second entry nor moves the
    // first one to the end, and the camera itself is left out.
    cam.append_to_stack(first);
    cam.append_to_stack(cam);
    EXPECT_EQ(cam.stack(), (std::vector<engine::camera*>{&first, &second}));
    w.destroy(first.owner());
    // The stack is read again only after a step has followed the destroy call.
    w.step(0.02f);
    EXPECT_EQ(cam.stack(), (std::vector<engine::camera*>{&second}));
}

TEST(find_lights, finds_lights_by_kind_and_layer_inactive_ones_included) {
    engine::world w;
    auto light = [&](const char* name, engine::light_kind kind, int layer, bool active) -> engine::light& {
        engine::object& o = w.create_object(name);
        o.set_layer(layer);
        auto& l = o.add_component<engine::light>();
        l.m_kind = kind;
        o.set_active(active);
        return l;
    };
    // Each of the other lights misses by one thing: the moon by its layer, the spot by its kind.
    // The lamp is switched off and is still found.
    engine::light& sun = light("sun", engine::light_kind::directional, 0, true);
    light("moon", engine::light_kind::directional, 3, true);
    engine::light& lamp = light("lamp", engine::light_kind::point, 0, false);
    light("spot", engine::light_kind::spot, 0, true);
    EXPECT_EQ(engine::find_lights(w, engine::light_kind::directional, 0), (std::vector<engine::light*>{&sun}));
    EXPECT_EQ(engine::find_lights(w, engine::light_kind::point, 0), (std::vector<engine::light*>{&lamp}));
}

}  // namespace
