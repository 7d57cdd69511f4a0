#pragma once
// Draws the world's cameras, lower depth first: each clears as its flags say and draws the
// renderers on the layers it sees, inside its view. Renderers sharing mesh, shader and texture
// draw in one instanced call; faded ones ("_alpha" above 0) draw blended, back to front. A skinned
// mesh off screen is neither skinned nor drawn, unless it is updated off screen.
// Lighting: the ambient colour and, per camera, the lights nearest it (directional ones first):
// 2, 4 or 8 of them for quality levels 0, 1 and 2 or more. Shadows are not drawn.
#include <glm/glm.hpp>
#include <vector>

#include "engine/window/gl_program.h"

namespace engine {

class world;
class camera;
class gpu_cache;
class mesh_renderer;
class line_renderer;
class light;
struct draw_stats;

// What one walk of the world's tree found to draw this frame.
// One camera's turn of the frame, on the part of the screen it draws to (normalized).
struct camera_draw {
    const camera* cam = nullptr;
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
};

// The turns of the enabled cameras (sorted by depth): each base camera followed by the enabled
// entries of its stack on the base's viewport. A camera drawn in a stack is drawn only there,
// and an overlay outside every drawn stack is not drawn.
std::vector<camera_draw> draw_order(const std::vector<camera*>& enabled);

struct frame_scene {
    std::vector<camera*> cameras;  // enabled ones, sorted by depth, lower first
    std::vector<camera_draw> draws;
    std::vector<mesh_renderer*> meshes;
    std::vector<line_renderer*> lines;
    std::vector<light*> lights;
};

class scene_pass {
public:
    scene_pass(world& w, gpu_cache& cache) : m_world(w), m_cache(cache) {}
    scene_pass(const scene_pass&) = delete;
    scene_pass& operator=(const scene_pass&) = delete;
    ~scene_pass() { release(); }

    bool build(std::string& why);
    void release();
    GLuint instance_buffer() const { return m_instance_buffer; }
    void set_batching(bool on) { m_batching = on; }

    // Draws every camera of `scene` into the bound framebuffer of `size` pixels.
    void draw(const frame_scene& scene, glm::ivec2 size, draw_stats& stats);

private:
    struct item;
    void draw_camera(const camera_draw& turn, glm::ivec2 size, const frame_scene& scene, draw_stats& stats);
    void set_lights(const camera& cam, const frame_scene& scene);
    void draw_items(std::vector<item>& items, draw_stats& stats);
    void draw_lines(const camera& cam, const frame_scene& scene, draw_stats& stats);

    world& m_world;
    gpu_cache& m_cache;
    gl_program m_program;
    GLuint m_instance_buffer = 0;
    GLuint m_line_array = 0;
    GLuint m_line_buffer = 0;
    bool m_batching = true;
    std::vector<float> m_instances;
    std::vector<glm::mat4> m_joints;
};

}  // namespace engine
