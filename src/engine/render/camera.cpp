/*
 * Keeps a camera's settings within usable limits and converts between world space and screen
 * pixels. Both conversions start from the object's position and rotation, and use the field of
 * view or orthographic size with the aspect of the pixel size. Nothing is cached, so a change to
 * one of these shows in the next call. The stack of cameras is held by weak handles and filtered
 * when read.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"

namespace engine {

static const register_component<camera> registration{"camera"};

namespace {
constexpr float min_distance = 0.01f;
}

void camera::describe(fields<camera>& f) {
    f("m_projection", &camera::m_projection)("m_depth", &camera::m_depth);
    f("m_culling_mask", &camera::m_culling_mask)("m_clear_flags", &camera::m_clear_flags);
    f("m_background_color", &camera::m_background_color);
    f("m_render_type", &camera::m_render_type)("m_viewport", &camera::m_viewport);
    f("m_field_of_view", &camera::field_of_view, &camera::set_field_of_view);
    f("m_orthographic_size", &camera::orthographic_size, &camera::set_orthographic_size);
    f("m_near_clip", &camera::near_clip, &camera::set_near_clip);
    f("m_far_clip", &camera::far_clip, &camera::set_far_clip);
}

void camera::set_field_of_view(float degrees) { m_field_of_view = std::clamp(degrees, 1.0f, 179.0f); }
void camera::set_orthographic_size(float size) { m_orthographic_size = std::max(size, min_distance); }
// Raising the near plane pushes the far one along: near 2000 with far 1000 gives far 2000.01.
// Lowering near again does not bring the old far back.
void camera::set_near_clip(float distance) {
    m_near_clip = std::max(distance, min_distance);
    m_far_clip = std::max(m_far_clip, m_near_clip + min_distance);
}
void camera::set_far_clip(float distance) { m_far_clip = std::max(distance, m_near_clip + min_distance); }
// At least one pixel each way, since aspect() and screen_point_to_ray divide by it.
void camera::set_pixel_size(glm::vec2 size) { m_pixel_size = glm::max(size, glm::vec2(1.0f)); }

glm::mat4 camera::world_to_camera() const {
    // The camera's placement without its scale: a scaled parent must not squeeze the view.
    const transform& t = get_transform();
    const glm::mat4 placement = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(placement);
}

glm::mat4 camera::projection_matrix() const {
    // Left-handed, like the engine: the view looks along +z.
    if (m_projection == projection::orthographic) {
        const float h = m_orthographic_size, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, m_near_clip, m_far_clip);
    }
    return glm::perspectiveLH_NO(glm::radians(m_field_of_view), aspect(), m_near_clip, m_far_clip);
}

// Works from view space directly instead of through projection_matrix, so z comes back as plain
// distance. Behind a perspective camera the division by a negative z mirrors x and y, so the
// pixels mean something only together with the sign of z.
glm::vec3 camera::world_to_screen(glm::vec3 world_point) const {
    const glm::vec3 v = world_to_camera() * glm::vec4(world_point, 1.0f);
    glm::vec2 ndc;
    if (m_projection == projection::orthographic) {
        ndc = {v.x / (m_orthographic_size * aspect()), v.y / m_orthographic_size};
    } else {
        const float half = std::tan(glm::radians(m_field_of_view) * 0.5f);
        // A point in the camera's own plane has no place on screen: keep it finite and far out.
        const float z = std::abs(v.z) < 1e-6f ? 1e-6f : v.z;
        ndc = {v.x / (z * half * aspect()), v.y / (z * half)};
    }
    const glm::vec2 pixels = (ndc * 0.5f + 0.5f) * m_pixel_size;
    return {pixels, v.z};
}

ray camera::screen_point_to_ray(glm::vec2 pixels) const {
    const glm::vec2 ndc = (pixels / m_pixel_size) * 2.0f - 1.0f;
    const transform& t = get_transform();
    const glm::quat rot = t.rotation();
    if (m_projection == projection::orthographic) {
        const glm::vec3 side{ndc.x * m_orthographic_size * aspect(), ndc.y * m_orthographic_size, m_near_clip};
        return {t.position() + rot * side, glm::normalize(rot * glm::vec3(0.0f, 0.0f, 1.0f))};
    }
    const float half = std::tan(glm::radians(m_field_of_view) * 0.5f);
    const glm::vec3 dir = glm::normalize(rot * glm::vec3(ndc.x * half * aspect(), ndc.y * half, 1.0f));
    const glm::vec3 ahead = glm::normalize(rot * glm::vec3(0.0f, 0.0f, 1.0f));
    // A slanted ray must run further to reach the near plane: at the top centre of a 60 degree
    // view the dot is cos 30, so near 0.3 becomes about 0.346.
    return {t.position() + dir * (m_near_clip / glm::dot(dir, ahead)), dir};
}

void camera::append_to_stack(camera& entry) {
    if (&entry == this) return;
    for (const weak<camera>& c : m_stack)
        if (c.get() == &entry) return;
    m_stack.emplace_back(&entry);
}

std::vector<camera*> camera::stack() const {
    std::vector<camera*> live;
    for (const weak<camera>& c : m_stack)
        if (camera* entry = c.get()) live.push_back(entry);
    return live;
}

bool camera::draws_layer(int layer) const {
    // The range test comes first because shifting a 32-bit value by a negative count, or by 32 or
    // more, is undefined.
    return layer >= 0 && layer < 32 && (m_culling_mask >> layer & 1u) != 0;
}

}  // namespace engine
