#pragma once
// Draws the interface over the cameras' picture, in each root rect's drawing order: images
// (a sprite PNG, or without a sprite a rect in the image's colour; filled as the fill method says), the
// joystick (a faint disc with its knob at the drag's direction) and texts; then the floating
// texts at the main camera's screen point of each entry (the active camera of lowest depth),
// rising 40 pixels over their lifetime and fading out over its second half. A drawn widget's
// changed mark is cleared.
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/window/gl_program.h"

namespace engine {

class world;
class rect;
class text;
class camera;
class floating_text_display;
class gpu_cache;
class text_raster;
struct draw_stats;

struct frame_ui {
    std::vector<rect*> roots;  // rects with no rect above them, in the tree's order
    std::vector<floating_text_display*> floating;
};

class ui_pass {
public:
    ui_pass(world& w, gpu_cache& cache) : m_world(w), m_cache(cache) {}
    ui_pass(const ui_pass&) = delete;
    ui_pass& operator=(const ui_pass&) = delete;
    ~ui_pass() { release(); }

    bool build(std::string& why);
    void release();
    void draw(const frame_ui& ui, const camera* main_camera, glm::ivec2 size, draw_stats& stats);

private:
    struct text_texture {
        weak<text> owner;
        GLuint texture = 0;
        glm::ivec2 size{0};
        bool drawn = false;  // drawn this frame: kept
    };
    void draw_rect(rect& r, draw_stats& stats);
    void quad(glm::vec2 min, glm::vec2 size, glm::vec4 color, GLuint texture, int fill, float amount, bool disc,
              draw_stats& stats);
    void draw_text(text& t, glm::vec2 min, glm::vec2 size, draw_stats& stats);
    void draw_floating(const frame_ui& ui, const camera& main_camera, draw_stats& stats);

    world& m_world;
    gpu_cache& m_cache;
    gl_program m_program;
    GLuint m_array = 0;
    GLuint m_corners = 0;
    glm::vec2 m_screen{1.0f};
    std::unordered_map<const text*, text_texture> m_texts;
};

}  // namespace engine
