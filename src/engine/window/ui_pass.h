#pragma once
// Draws the interface over the cameras' picture, in each root rect's drawing order: images
// (a sprite PNG, or without a sprite a rect in the image's colour; filled as the fill method says),
// raw images (a PNG asset or a run-time texture, uploaded again after each apply, through their
// uv rect), the joystick (a faint disc with its knob at the drag's direction) and texts, each
// faded by its canvas groups and cut to its scroll views' viewports. A material tints what it is
// on; the shader "ui_grey" draws it as its luminance. Then the floating
// texts at the main camera's screen point of each entry (the active camera of lowest depth),
// rising 40 pixels over their lifetime and fading out over its second half. A drawn widget's
// changed mark is cleared.
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/text/text_cache.h"
#include "engine/ui/drawn_rects.h"
#include "engine/text/text_rasterer.h"
#include "engine/window/gl_program.h"

namespace engine {

class world;
class material;
class rect;
class raw_image;
class text;
class camera;
class floating_text_display;
class gpu_cache;
struct draw_stats;

struct frame_ui {
    std::vector<rect*> roots;  // rects with no rect above them, in the tree's order
    std::vector<floating_text_display*> floating;
};

class ui_pass {
public:
    ui_pass(world& w, gpu_cache& cache) : m_world(w), m_cache(cache), m_texts(m_rasterer) {}
    ui_pass(const ui_pass&) = delete;
    ui_pass& operator=(const ui_pass&) = delete;
    ~ui_pass() { release(); }

    bool build(std::string& why);
    void release();
    void draw(const frame_ui& ui, const camera* main_camera, glm::ivec2 size, draw_stats& stats);

private:
    // A text's picture on the GPU; dropped when it was not drawn in a frame (hidden or gone).
    struct text_texture {
        GLuint texture = 0;
        text_image placed;  // the picture's size and offset, without its pixels
        bool drawn = false;
    };
    // How a quad samples and shades: the part of its texture, and its material's tint and grey.
    struct quad_look {
        glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
        glm::vec4 tint{1.0f};
        bool grey = false;
    };
    // A texture made at run time, as last uploaded; dropped when not drawn in a frame.
    struct run_time_texture {
        GLuint texture = 0;
        std::uint64_t version = 0;
        bool drawn = false;
    };
    void draw_rect(drawn_rect& d, draw_stats& stats);
    quad_look look_of(const std::string& material_path);
    static quad_look look_of(const material& m);
    GLuint texture_of(const raw_image& img);
    void quad(glm::vec2 min, glm::vec2 size, glm::vec4 color, GLuint texture, int fill, float amount, bool disc,
              draw_stats& stats, const quad_look& look);
    void draw_text(text& t, glm::vec2 min, glm::vec2 size, draw_stats& stats);
    // The picture with its rect's top-left corner at `top_left` (y up), tinted.
    void draw_text_image(const text_texture& t, glm::vec2 top_left, glm::vec4 tint, draw_stats& stats);
    void upload(text_texture& t, const text_image& image, const std::string& name);
    void draw_floating(const frame_ui& ui, const camera& main_camera, draw_stats& stats);

    world& m_world;
    gpu_cache& m_cache;
    gl_program m_program;
    GLuint m_array = 0;
    GLuint m_corners = 0;
    glm::vec2 m_screen{1.0f};
    text_rasterer m_rasterer;
    text_cache m_texts;
    std::unordered_map<std::uint64_t, text_texture> m_text_textures;  // by the widget's handle
    // Floating texts by their words and colour.
    std::map<std::pair<std::string, std::string>, text_texture> m_floating_textures;
    std::unordered_map<std::uint64_t, run_time_texture> m_run_time_textures;  // by the texture's id
    std::vector<drawn_rect> m_drawn;  // kept between frames: no allocation per frame
    float m_alpha = 1.0f;             // the canvas groups' alpha of the rect being drawn
    bool m_visible = true;            // whether any of the rect being drawn shows in its viewport
};

}  // namespace engine
