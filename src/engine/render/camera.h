#pragma once
// A camera as state: how it projects, what it draws (culling mask), in which order cameras
// stack (depth: lower first) and what it clears first. world_to_screen maps a world point to
// pixels of its screen with the depth along its view; the viewport narrows the screen to a part.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/enum_values.h"
#include "engine/core/handle.h"

namespace engine {

enum class projection { perspective = 0, orthographic = 1 };
constexpr enum_values<projection, 2> declared_values(projection) {
    return {"projection", {projection::perspective, projection::orthographic}};
}
enum class clear_flags { skybox = 1, solid_color = 2, depth = 3, nothing = 4 };
constexpr enum_values<clear_flags, 4> declared_values(clear_flags) {
    return {"clear_flags",
            {clear_flags::skybox, clear_flags::solid_color, clear_flags::depth, clear_flags::nothing}};
}

// A base camera draws on its own; an overlay draws only as an entry of a base camera's stack.
enum class camera_render_type { base = 0, overlay = 1 };
constexpr enum_values<camera_render_type, 2> declared_values(camera_render_type) {
    return {"camera_render_type", {camera_render_type::base, camera_render_type::overlay}};
}

struct ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class camera : public component {
public:
    static void describe(fields<camera>& f);

    // Vertical field of view in degrees, kept within 1 to 179.
    float field_of_view() const { return m_field_of_view; }
    void set_field_of_view(float degrees);
    // Half the view's height in world units for an orthographic camera (at least a hair above 0).
    float orthographic_size() const { return m_orthographic_size; }
    void set_orthographic_size(float size);
    // Clip planes: the near one a hair above 0, the far one beyond the near one.
    float near_clip() const { return m_near_clip; }
    float far_clip() const { return m_far_clip; }
    void set_near_clip(float distance);
    void set_far_clip(float distance);
    // The screen's size in pixels (the window backend sets it; 1280 x 720 until then).
    glm::vec2 pixel_size() const { return m_pixel_size; }
    void set_pixel_size(glm::vec2 size);
    float aspect() const { return m_pixel_size.x / m_pixel_size.y; }

    // The world as the camera sees it: x right, y up, z ahead.
    glm::mat4 world_to_camera() const;
    glm::mat4 projection_matrix() const;
    // Pixels from the screen's bottom left corner, and in z the distance ahead of the camera in
    // world units (negative behind it).
    glm::vec3 world_to_screen(glm::vec3 world_point) const;
    // The ray from the camera through a pixel of its screen (from the bottom left corner),
    // starting on the near plane.
    ray screen_point_to_ray(glm::vec2 pixels) const;
    // Whether objects on this layer (0-31) are drawn by this camera.
    bool draws_layer(int layer) const;

    // Cameras drawn right after this one, in order: added at the end, once, never itself;
    // destroyed entries drop out.
    void append_to_stack(camera& entry);
    std::vector<camera*> stack() const;

    projection m_projection = projection::perspective;
    float m_depth = 0.0f;
    std::uint32_t m_culling_mask = 0xffffffffu;
    clear_flags m_clear_flags = clear_flags::skybox;
    glm::vec4 m_background_color{0.19f, 0.3f, 0.47f, 1.0f};
    camera_render_type m_render_type = camera_render_type::base;
    // The part of the screen drawn to, normalized: x, y from the bottom left, width, height.
    glm::vec4 m_viewport{0.0f, 0.0f, 1.0f, 1.0f};

private:
    float m_field_of_view = 60.0f;
    float m_orthographic_size = 5.0f;
    float m_near_clip = 0.3f;
    float m_far_clip = 1000.0f;
    glm::vec2 m_pixel_size{1280.0f, 720.0f};
    std::vector<weak<camera>> m_stack;
};

}  // namespace engine
