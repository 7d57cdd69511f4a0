/*
 * Draws a scene's meshes and lines, one camera turn after another. build() makes the program and
 * buffers once; draw() then clears the target, sets fog and ambient light and runs draw_camera()
 * for each turn. That culls the meshes, splits what is left into opaque and faded items, and
 * passes them to draw_items() and then the lines to draw_lines(). All steps share one program and
 * GL's global state, whose values persist between calls, so each step sets what it depends on.
 */
#include "engine/window/scene_pass.h"

#include <algorithm>
#include <array>
#include <glm/gtc/type_ptr.hpp>
#include <tuple>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/window/draw_stats.h"
#include "engine/window/gpu_cache.h"

namespace engine {

namespace {

// Must equal the size of the light arrays in the fragment shader; set_lights() uploads this many
// entries.
constexpr int max_lights = 8;
// Must equal the size of u_joints in the vertex shader; draw_camera() skips skinned meshes with
// more.
constexpr int max_joints = 64;

// Locations 0 to 4 are per vertex and 5 to 10 per instance, as laid out in upload_primitive().
// Joint matrices replace the instance's matrix instead of adding to it, so they must lead straight
// to world space; a vertex without weights uses i_model. The inverse transpose keeps normals
// perpendicular under uneven scaling. v_distance is the distance from the camera, used for fog.
constexpr const char* vertex_source = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_joints;
layout(location = 4) in vec4 a_weights;
layout(location = 5) in mat4 i_model;
layout(location = 9) in vec4 i_color;
layout(location = 10) in vec2 i_bright_opacity;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform bool u_skinned;
uniform mat4 u_joints[64];
uniform vec2 u_uv_scale;
uniform vec2 u_uv_offset;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_bright_opacity;
out float v_distance;
void main() {
    mat4 model = i_model;
    if (u_skinned && dot(a_weights, vec4(1.0)) > 0.0)
        model = a_weights.x * u_joints[int(a_joints.x)] + a_weights.y * u_joints[int(a_joints.y)] +
                a_weights.z * u_joints[int(a_joints.z)] + a_weights.w * u_joints[int(a_joints.w)];
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = transpose(inverse(mat3(model))) * a_normal;
    v_uv = a_uv * u_uv_scale + u_uv_offset;
    v_color = i_color;
    v_bright_opacity = i_bright_opacity;
    vec4 view = u_view * world;
    v_distance = length(view.xyz);
    gl_Position = u_projection * view;
}
)";

// The w of a light's position is its kind: 0 spot, 1 directional, anything else point. Reach falls
// off squared: at distance 5 of range 10 it is 0.5 * 0.5 = 0.25. A spot fades in from its edge
// cosine to a fifth of the way to 1. Brightening towards white comes after lighting and before
// fog, so fog still covers it. The fog factor is the share of own colour kept: linear fog from 10
// to 30 keeps 0.75 at distance 15.
constexpr const char* fragment_source = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_bright_opacity;
in float v_distance;
uniform sampler2D u_texture;
uniform bool u_textured;
uniform bool u_lit;
uniform bool u_blended;
uniform vec3 u_ambient;
uniform int u_light_count;
uniform vec4 u_light_position[8];
uniform vec3 u_light_direction[8];
uniform vec3 u_light_color[8];
uniform vec2 u_light_reach[8];
uniform int u_fog_mode;
uniform vec3 u_fog_color;
uniform vec3 u_fog;
out vec4 o_color;
void main() {
    vec4 c = v_color;
    if (u_textured) c *= texture(u_texture, v_uv);
    vec3 rgb = c.rgb;
    if (u_lit) {
        vec3 n = normalize(v_normal);
        vec3 sum = u_ambient;
        for (int i = 0; i < u_light_count; ++i) {
            vec3 to_light = -u_light_direction[i];
            float reach = 1.0;
            if (u_light_position[i].w != 1.0) {
                vec3 d = u_light_position[i].xyz - v_world;
                float dist = length(d);
                to_light = d / max(dist, 1e-4);
                reach = clamp(1.0 - dist / max(u_light_reach[i].x, 1e-4), 0.0, 1.0);
                reach *= reach;
                if (u_light_position[i].w == 0.0) {
                    float cosine = dot(-to_light, u_light_direction[i]);
                    float edge = u_light_reach[i].y;
                    reach *= smoothstep(edge, mix(edge, 1.0, 0.2), cosine);
                }
            }
            sum += u_light_color[i] * max(dot(n, to_light), 0.0) * reach;
        }
        rgb *= sum;
    }
    rgb = mix(rgb, vec3(1.0), v_bright_opacity.x);
    if (u_fog_mode != 0) {
        float f = 1.0;
        if (u_fog_mode == 1) f = (u_fog.y - v_distance) / max(u_fog.y - u_fog.x, 1e-4);
        else if (u_fog_mode == 2) f = exp(-u_fog.z * v_distance);
        else f = exp(-(u_fog.z * v_distance) * (u_fog.z * v_distance));
        rgb = mix(u_fog_color, rgb, clamp(f, 0.0, 1.0));
    }
    o_color = vec4(rgb, u_blended ? c.a * v_bright_opacity.y : 1.0);
}
)";

// Outside the view when all eight corners of the box lie beyond one plane of clip space.
bool outside_view(const glm::mat4& clip_from_model, glm::vec3 low, glm::vec3 high) {
    // One count per clip plane. Comparing with w instead of dividing by it keeps corners behind
    // the camera correct. The test is cautious: a box beyond no single plane is kept, even if it
    // lies off screen.
    std::array<int, 6> beyond{};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of `corner` choose the x, y and z sides: corner 5 takes high.x, low.y and
        // high.z.
        const glm::vec4 p = clip_from_model * glm::vec4(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                                        corner & 4 ? high.z : low.z, 1.0f);
        beyond[0] += p.x < -p.w;
        beyond[1] += p.x > p.w;
        beyond[2] += p.y < -p.w;
        beyond[3] += p.y > p.w;
        beyond[4] += p.z < -p.w;
        beyond[5] += p.z > p.w;
    }
    return std::any_of(beyond.begin(), beyond.end(), [](int n) { return n == 8; });
}

}  // namespace

// One mesh primitive to be drawn for one camera. The pointers are borrowed from the GPU cache and
// the scene, so an item lives no longer than its draw_camera() call.
struct scene_pass::item {
    const gpu_primitive* primitive;
    const skinned_mesh_renderer* skinned;
    GLuint texture;
    glm::vec2 uv_scale, uv_offset;
    bool mirrored;
    glm::mat4 model;
    glm::vec4 color;
    float bright, opacity;
    float distance;  // from the camera, for the back-to-front order

    // Holds what must be equal for items to share one instanced draw. Matrix, colour, brightness
    // and opacity are left out because they travel per instance; `mirrored` is in because the
    // front face is set per draw.
    auto batch_key() const {
        return std::make_tuple(primitive, texture, uv_scale.x, uv_scale.y, uv_offset.x, uv_offset.y, mirrored);
    }
};

bool scene_pass::build(std::string& why) {
    // On failure nothing else has been created yet.
    if (!m_program.build(vertex_source, fragment_source, why)) return false;
    glGenBuffers(1, &m_instance_buffer);
    glGenVertexArrays(1, &m_line_array);
    glGenBuffers(1, &m_line_buffer);
    // Only positions come from a buffer here. The array records m_line_buffer, so draw_lines()
    // just refills that buffer.
    glBindVertexArray(m_line_array);
    glBindBuffer(GL_ARRAY_BUFFER, m_line_buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    return true;
}

// Gives each base camera a turn, followed by its enabled stack entries in stack order, all in the
// base's viewport. With base A stacking C and D, base B, and D disabled, the order is A, C, B. A
// camera that is neither a base nor in an enabled base's stack gets no turn.
std::vector<camera_draw> draw_order(const std::vector<camera*>& enabled) {
    // Also drops null stack entries, since the enabled list holds none.
    const auto is_enabled = [&](const camera* c) { return std::find(enabled.begin(), enabled.end(), c) != enabled.end(); };
    std::vector<const camera*> stacked;
    for (const camera* c : enabled)
        if (c->m_render_type == camera_render_type::base)
            for (const camera* entry : c->stack())
                if (is_enabled(entry)) stacked.push_back(entry);
    std::vector<camera_draw> order;
    for (const camera* c : enabled) {
        if (c->m_render_type != camera_render_type::base) continue;
        // A base camera stacked on another is drawn in that one's turn only, and its own stack is
        // passed over.
        if (std::find(stacked.begin(), stacked.end(), c) != stacked.end()) continue;
        order.push_back({c, c->m_viewport});
        for (const camera* entry : c->stack())
            if (is_enabled(entry)) order.push_back({entry, c->m_viewport});
    }
    return order;
}

void scene_pass::release() {
    m_program.release();
    if (m_instance_buffer) glDeleteBuffers(1, &m_instance_buffer);
    if (m_line_buffer) glDeleteBuffers(1, &m_line_buffer);
    if (m_line_array) glDeleteVertexArrays(1, &m_line_array);
    // Zeroed ids make a repeated release() harmless.
    m_instance_buffer = m_line_buffer = m_line_array = 0;
}

void scene_pass::draw(const frame_scene& scene, glm::ivec2 size, draw_stats& stats) {
    glViewport(0, 0, size.x, size.y);
    // Clears the whole target first, because the cameras may cover only part of it or clear
    // nothing themselves.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_program.use();
    // The sampler reads texture unit 0, the unit draw_items() binds to.
    glUniform1i(m_program.uniform("u_texture"), 0);
    const render_settings& settings = m_world.service<render_settings>();
    glUniform3fv(m_program.uniform("u_ambient"), 1, glm::value_ptr(glm::vec3(settings.m_ambient_color)));
    // The values are the shader's u_fog_mode: 0 is off, 1 linear, 2 exponential and 3 exponential
    // squared.
    int fog = 0;
    if (settings.m_fog) switch (settings.m_fog_mode) {
            case fog_mode::linear: fog = 1; break;
            case fog_mode::exponential: fog = 2; break;
            case fog_mode::exponential_squared: fog = 3; break;
            default:
                m_cache.log().warning("fog_mode", "fog: unknown mode " +
                                                      std::to_string(static_cast<int>(settings.m_fog_mode)) +
                                                      "; drawn as exponential squared");
                fog = 3;
        }
    glUniform1i(m_program.uniform("u_fog_mode"), fog);
    glUniform3fv(m_program.uniform("u_fog_color"), 1, glm::value_ptr(glm::vec3(settings.m_fog_color)));
    glUniform3f(m_program.uniform("u_fog"), settings.m_fog_start, settings.m_fog_end, settings.m_fog_density);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (const camera_draw& turn : scene.draws) draw_camera(turn, size, scene, stats);
    glViewport(0, 0, size.x, size.y);
    // A scissor left on would confine the next frame's opening clear to the last camera's
    // viewport.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Picks the lights for one camera and uploads them. Quality 0 or below allows 2 lights, 1 allows
// 4, and higher levels allow max_lights.
void scene_pass::set_lights(const camera& cam, const frame_scene& scene) {
    const int quality = m_world.service<application>().quality_level();
    const int wanted = quality <= 0 ? 2 : quality == 1 ? 4 : max_lights;
    const glm::vec3 eye = cam.get_transform().position();
    std::vector<const light*> chosen;
    for (const light* l : scene.lights)
        if (cam.draws_layer(l->owner().layer())) chosen.push_back(l);
    // Directional lights come first, the others by distance from the camera. With room for two,
    // one directional light and points at 3 and 7 give the directional one and the point at 3.
    auto rank = [&](const light* l) {
        const bool directional = l->m_kind == light_kind::directional;
        return std::make_pair(directional ? 0 : 1,
                              directional ? 0.0f : glm::distance(eye, l->get_transform().position()));
    };
    // Stable, so lights of equal rank keep the scene's order and the cut falls the same way while
    // that order holds.
    std::stable_sort(chosen.begin(), chosen.end(), [&](const light* a, const light* b) { return rank(a) < rank(b); });
    if (static_cast<int>(chosen.size()) > wanted) chosen.resize(static_cast<std::size_t>(wanted));
    std::array<glm::vec4, max_lights> positions{};
    std::array<glm::vec3, max_lights> directions{}, colors{};
    std::array<glm::vec2, max_lights> reach{};
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const light& l = *chosen[i];
        float kind = 2.0f;
        switch (l.m_kind) {
            case light_kind::spot: kind = 0.0f; break;
            case light_kind::directional: kind = 1.0f; break;
            case light_kind::point: kind = 2.0f; break;
            default:
                m_cache.log().warning("light_kind", "light: unknown kind " + std::to_string(static_cast<int>(l.m_kind)) +
                                                        "; drawn as a point light");
        }
        // The shader tells the kinds apart by this w.
        positions[i] = {l.get_transform().position(), kind};
        directions[i] = l.get_transform().forward();
        colors[i] = glm::vec3(l.m_color) * l.intensity();
        // The spot angle is the full cone, while the shader compares with the cosine from the
        // axis: 60 degrees gives cos 30, about 0.866.
        reach[i] = {l.range(), std::cos(glm::radians(l.spot_angle() * 0.5f))};
    }
    const auto count = static_cast<GLsizei>(chosen.size());
    glUniform1i(m_program.uniform("u_light_count"), count);
    // The full arrays are sent whatever the count; the shader stops at u_light_count, so the
    // zeroed rest is not read.
    glUniform4fv(m_program.uniform("u_light_position"), max_lights, glm::value_ptr(positions[0]));
    glUniform3fv(m_program.uniform("u_light_direction"), max_lights, glm::value_ptr(directions[0]));
    glUniform3fv(m_program.uniform("u_light_color"), max_lights, glm::value_ptr(colors[0]));
    glUniform2fv(m_program.uniform("u_light_reach"), max_lights, glm::value_ptr(reach[0]));
}

void scene_pass::draw_camera(const camera_draw& turn, glm::ivec2 size, const frame_scene& scene, draw_stats& stats) {
    const camera& cam = *turn.cam;
    const glm::vec2 full(size);
    // The viewport is in fractions of the target: (0.5, 0, 0.5, 1) on 1280x720 gives an origin of
    // (640, 0) and an extent of 640x720.
    const glm::ivec2 at(glm::round(glm::vec2(turn.viewport.x, turn.viewport.y) * full));
    const glm::ivec2 extent(glm::round(glm::vec2(turn.viewport.z, turn.viewport.w) * full));
    glViewport(at.x, at.y, extent.x, extent.y);
    // Clears stay inside the viewport too.
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport and obeys the scissor box.
    glScissor(at.x, at.y, extent.x, extent.y);
    switch (cam.m_clear_flags) {
        case clear_flags::skybox:  // no sky is drawn: the background colour stands in
        case clear_flags::solid_color:
            glClearColor(cam.m_background_color.r, cam.m_background_color.g, cam.m_background_color.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the colours drawn so far, but lets this camera's meshes cover them at any depth.
        case clear_flags::depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case clear_flags::nothing: break;
        default:
            m_cache.log().warning("clear_flags", "camera: unknown clear flags " +
                                                     std::to_string(static_cast<int>(cam.m_clear_flags)) +
                                                     "; cleared as the skybox");
            glClearColor(cam.m_background_color.r, cam.m_background_color.g, cam.m_background_color.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const glm::mat4 view = cam.world_to_camera(), projection = cam.projection_matrix();
    const glm::mat4 clip = projection * view;
    glUniformMatrix4fv(m_program.uniform("u_view"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(m_program.uniform("u_projection"), 1, GL_FALSE, glm::value_ptr(projection));
    set_lights(cam, scene);
    const glm::vec3 eye = cam.get_transform().position();

    std::vector<item> opaque, faded;
    // Stands in for a missing material. Items copy the values they need, so none points to it.
    material fallback;
    for (mesh_renderer* r : scene.meshes) {
        if (!cam.draws_layer(r->owner().layer())) continue;
        const mesh* m = r->shared_mesh().get();
        if (!m || m->primitives.empty()) continue;
        const glm::mat4 model = r->get_transform().local_to_world();
        const auto* skinned = dynamic_cast<const skinned_mesh_renderer*>(r);
        glm::vec3 low = m->bounds_min, high = m->bounds_max;
        if (skinned) {
            // The bones move the vertices off their rest place: allow for it. A renderer updated
            // off screen is always skinned and drawn (GL clips what is outside).
            const glm::vec3 slack = (high - low) * 0.5f;
            // Half the size on each side doubles the box: -1 to 1 becomes -2 to 2.
            low -= slack;
            high += slack;
        }
        const bool always = skinned && skinned->m_update_when_offscreen;
        // Comes before the cache lookup, so a mesh is uploaded only once some camera may see it.
        if (!always && outside_view(clip * model, low, high)) continue;
        if (skinned && m->joint_count() > max_joints) {
            m_cache.log().warning("joints:" + m->name, "mesh " + m->name + ": more than 64 joints; not drawn");
            continue;
        }
        const gpu_mesh& g = m_cache.get(*m);
        const auto& slots = r->shared_materials();
        // Measured to the centre of the box, so all primitives of one mesh share a distance, and
        // the stable sort keeps them in mesh order.
        const float distance = glm::distance(eye, glm::vec3(model * glm::vec4((low + high) * 0.5f, 1.0f)));
        for (std::size_t i = 0; i < g.primitives.size(); ++i) {
            // Primitives beyond the last slot reuse it: with two materials, primitives 0, 1 and 2
            // take slots 0, 1 and 1.
            const material* mat = slots.empty() ? &fallback : slots[std::min(i, slots.size() - 1)].get();
            if (!mat) mat = &fallback;
            if (!mat->m_shader.empty() && mat->m_shader != "unit" && mat->m_shader != "unit_invisible")
                m_cache.log().warning("shader:" + mat->m_shader,
                                      "material: unknown shader '" + mat->m_shader + "'; drawn as unit");
            // Here `_alpha` is transparency: 0 is solid and goes to the opaque list, while 0.25
            // goes to the faded list with an opacity of 0.75.
            const float alpha = std::clamp(mat->get_float("_alpha"), 0.0f, 1.0f);
            // A negative determinant means an odd number of flipped axes: scale (-1, 1, 1) is
            // mirrored, (-1, -1, 1) is not.
            item it{&g.primitives[i],
                    skinned,
                    mat->m_main_texture.empty() ? 0u : m_cache.texture(mat->m_main_texture),
                    mat->m_main_texture_scale,
                    mat->m_main_texture_offset,
                    glm::determinant(glm::mat3(model)) < 0.0f,
                    model,
                    mat->m_color,
                    std::clamp(mat->get_float("_bright"), 0.0f, 1.0f),
                    1.0f - alpha,
                    distance};
            if (!mat->m_main_texture.empty() && it.texture == 0) continue;  // a texture that cannot be drawn
            (alpha > 0.0f ? faded : opaque).push_back(it);
        }
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // The previous camera's turn leaves blending on.
    glDisable(GL_BLEND);
    glUniform1i(m_program.uniform("u_lit"), 1);
    glUniform1i(m_program.uniform("u_blended"), 0);
    // Brings equal keys together so that draw_items() can batch them. The order is free to change
    // because the depth test settles what is in front.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const item& a, const item& b) { return a.batch_key() < b.batch_key(); });
    draw_items(opaque, stats);
    // Blending depends on order, so the farthest goes first: distances 2, 9 and 5 are drawn as 9,
    // 5, 2.
    std::stable_sort(faded.begin(), faded.end(), [](const item& a, const item& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    // The alpha channel has its own factors so that an opaque target stays opaque: 0.25 drawn over
    // 1 gives 0.25 + 0.75 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Faded items are still hidden by opaque ones in front, but do not write depth and so cannot
    // hide each other or the lines.
    glDepthMask(GL_FALSE);
    glUniform1i(m_program.uniform("u_blended"), 1);
    draw_items(faded, stats);
    draw_lines(cam, scene, stats);
    // A depth clear has no effect while depth writes are off, so the next camera's clear depends
    // on this.
    glDepthMask(GL_TRUE);
}

// Walks the sorted items and draws each run of neighbours with equal keys in one instanced call.
// Keys A, A, B, A make three draws, of 2, 1 and 1 instances. Skinned items are drawn singly, since
// the joint matrices are one uniform array per draw.
void scene_pass::draw_items(std::vector<item>& items, draw_stats& stats) {
    // The glBufferData below fills whatever is bound here, and draw_lines() leaves its own buffer
    // bound.
    glBindBuffer(GL_ARRAY_BUFFER, m_instance_buffer);
    std::size_t i = 0;
    while (i < items.size()) {
        const item& first = items[i];
        std::size_t end = i + 1;
        // Faded items keep their back-to-front order: only neighbours batch.
        if (m_batching && !first.skinned)
            while (end < items.size() && !items[end].skinned && items[end].batch_key() == first.batch_key()) ++end;
        m_instances.clear();
        for (std::size_t k = i; k < end; ++k) {
            const item& it = items[k];
            // Joint matrices already place the mesh in the world; the identity serves vertices
            // without weights.
            const glm::mat4 model = it.skinned ? glm::mat4(1.0f) : it.model;
            const float* m = glm::value_ptr(model);
            // 16 matrix floats and the 6 that follow make up instance_floats, in the order of the
            // offsets given in upload_primitive().
            m_instances.insert(m_instances.end(), m, m + 16);
            m_instances.insert(m_instances.end(),
                               {it.color.r, it.color.g, it.color.b, it.color.a, it.bright, it.opacity});
        }
        // Replacing the whole store leaves the data of earlier draws intact. Three instances take
        // 3 * 22 * 4 = 264 bytes.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instances.size() * sizeof(float)), m_instances.data(),
                     GL_STREAM_DRAW);
        glUniform1i(m_program.uniform("u_skinned"), first.skinned ? 1 : 0);
        if (first.skinned) {
            first.skinned->skin_matrices(m_joints);
            glUniformMatrix4fv(m_program.uniform("u_joints"), static_cast<GLsizei>(m_joints.size()), GL_FALSE,
                               glm::value_ptr(m_joints[0]));
        }
        // Texture 0 means a plain colour, and the shader then skips sampling.
        glUniform1i(m_program.uniform("u_textured"), first.texture ? 1 : 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, first.texture);
        glUniform2fv(m_program.uniform("u_uv_scale"), 1, glm::value_ptr(first.uv_scale));
        glUniform2fv(m_program.uniform("u_uv_offset"), 1, glm::value_ptr(first.uv_offset));
        // Fronts are clockwise; a mirroring placement turns them round.
        glFrontFace(first.mirrored ? GL_CCW : GL_CW);
        // Brings the vertex, index and instance bindings with it, so the null pointer below means
        // the start of the index buffer.
        glBindVertexArray(first.primitive->vertex_array);
        const auto count = static_cast<GLsizei>(end - i);
        glDrawElementsInstanced(GL_TRIANGLES, first.primitive->index_count, GL_UNSIGNED_INT, nullptr, count);
        ++stats.draw_calls;
        // 36 indices drawn for 5 instances count as 12 * 5 = 60 triangles.
        stats.triangles += static_cast<long long>(first.primitive->index_count / 3) * count;
        i = end;
    }
}

// Draws each line as a strip with the mesh program. It runs after the faded items, so blending is
// on and depth writes are off, and lines cover one another in scene order.
void scene_pass::draw_lines(const camera& cam, const frame_scene& scene, draw_stats& stats) {
    // Points carry no normals, joints or uvs, so the features that read them are switched off; the
    // last item may have left them on.
    glUniform1i(m_program.uniform("u_lit"), 0);
    glUniform1i(m_program.uniform("u_skinned"), 0);
    glUniform1i(m_program.uniform("u_textured"), 0);
    glBindVertexArray(m_line_array);
    // The instance attributes are not arrays here: their constant values stand for all points.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttrib4f(5 + column, column == 0, column == 1, column == 2, column == 3);
    for (const line_renderer* l : scene.lines) {
        // A strip needs two points to make a segment. The identity matrix set above means
        // positions are taken as world coordinates.
        if (!cam.draws_layer(l->owner().layer()) || l->positions().size() < 2) continue;
        const material* mat = l->shared_material();
        // Without a material the line is white, solid and not brightened.
        const glm::vec4 color = mat ? mat->m_color : glm::vec4(1.0f);
        const float alpha = mat ? std::clamp(mat->get_float("_alpha"), 0.0f, 1.0f) : 0.0f;
        glVertexAttrib4f(9, color.r, color.g, color.b, color.a);
        glVertexAttrib2f(10, mat ? std::clamp(mat->get_float("_bright"), 0.0f, 1.0f) : 0.0f, 1.0f - alpha);
        // A solid line needs no change of blend state: the shader then writes alpha 1, which
        // replaces the colour underneath.
        glUniform1i(m_program.uniform("u_blended"), alpha > 0.0f ? 1 : 0);
        glBindBuffer(GL_ARRAY_BUFFER, m_line_buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(l->positions().size() * sizeof(glm::vec3)),
                     l->positions().data(), GL_STREAM_DRAW);
        glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(l->positions().size()));
        // Lines add to the draw calls but not to the triangles.
        ++stats.draw_calls;
    }
}

}  // namespace engine
