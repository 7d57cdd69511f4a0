/*
 * Draws the UI over the finished picture as textured or plain quads, all through one shader and
 * one unit square. For each root, draw collects the rects to show and draw_rect sets the scissor,
 * alpha and visibility that quad then applies to the widgets of that rect; floating texts follow
 * on top. Text, floating text and run-time pictures live in three texture maps whose entries are
 * marked when used, and those left unmarked are deleted at the end of the frame. build must
 * succeed before draw, and both need a current GL context, as does release.
 */
#include "engine/window/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/object.h"
#include "engine/render/png_image.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/floating_text_display.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/window/draw_stats.h"
#include "engine/window/gpu_cache.h"

namespace engine {

namespace {

// The corner runs from (0, 0) at the lower left to (1, 1), and also serves the fragment shader as
// the place within the rect. On an 800x600 screen, the rect at (100, 50) sized 200x100 has its
// upper right corner at (300, 150), which becomes (-0.25, -0.5) in clip space.
constexpr const char* vertex_source = R"(#version 330 core
layout(location = 0) in vec2 a_corner;
uniform vec4 u_rect;
uniform vec2 u_screen;
out vec2 v_local;
void main() {
    v_local = a_corner;
    gl_Position = vec4((u_rect.xy + a_corner * u_rect.zw) / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Fill methods as image.h numbers them: 0 none, 1 horizontal, 2 vertical, 3-5 radial over a
// quarter, half and whole turn, clockwise from the top.
constexpr const char* fragment_source = R"(#version 330 core
in vec2 v_local;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform bool u_textured;
uniform int u_fill;
uniform float u_amount;
uniform bool u_disc;
uniform vec4 u_uv;
uniform bool u_grey;
out vec4 o_color;
const float PI = 3.14159265;
float turn_from_top(vec2 p) {
    float a = atan(p.x, p.y);
    return a < 0.0 ? a + 2.0 * PI : a;
}
void main() {
    if (u_disc && length(v_local - 0.5) > 0.5) discard;
    if (u_fill == 1 && v_local.x > u_amount) discard;
    if (u_fill == 2 && v_local.y > u_amount) discard;
    if (u_fill == 3 && turn_from_top(v_local) > u_amount * 0.5 * PI) discard;
    if (u_fill == 4 && turn_from_top(v_local - vec2(0.0, 0.5)) > u_amount * PI) discard;
    if (u_fill == 5 && turn_from_top(v_local - vec2(0.5)) > u_amount * 2.0 * PI) discard;
    vec4 c = u_color;
    // Image rows run from the top: the rect's top shows the first row.
    vec2 uv = u_uv.xy + v_local * u_uv.zw;
    if (u_textured) c *= texture(u_texture, vec2(uv.x, 1.0 - uv.y));
    if (u_grey) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    o_color = c;
}
)";

// These numbers must match the u_fill tests in the fragment shader. For example, radial_90 with an
// amount of 0.5 keeps the first 45 degrees, clockwise from straight up, around the rect's lower
// left corner. The switch has no default, so a value outside the enum falls through to the warning
// and is drawn unfilled.
int fill_number(fill_method m, once_log& log) {
    switch (m) {
        case fill_method::none: return 0;
        case fill_method::horizontal: return 1;
        case fill_method::vertical: return 2;
        case fill_method::radial_90: return 3;
        case fill_method::radial_180: return 4;
        case fill_method::radial_360: return 5;
    }
    log.warning("fill_method", "image: unknown fill method " + std::to_string(static_cast<int>(m)) +
                                   "; drawn whole");
    return 0;
}


// Names are compared exactly, so "Red" or an empty name gives white.
glm::vec4 floating_color(const std::string& name) {
    if (name == "red") return {1.0f, 0.2f, 0.2f, 1.0f};
    if (name == "green") return {0.3f, 1.0f, 0.3f, 1.0f};
    if (name == "blue") return {0.3f, 0.6f, 1.0f, 1.0f};
    return glm::vec4(1.0f);
}

// Index in the high half, generation in the low: index 3 of generation 2 gives 0x300000002. A text
// that takes over a freed index under a new generation gets its own entry, not the old text's
// picture.
std::uint64_t key_of(const text& widget) {
    return (static_cast<std::uint64_t>(widget.handle_index()) << 32) | widget.handle_generation();
}

// Gives back the pictures not drawn this frame (hidden or gone) and unmarks the rest.
template <class Map>
void drop_undrawn(Map& textures) {
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.drawn) {
            it->second.drawn = false;
            ++it;
            continue;
        }
        // The GL texture must go before the entry, which holds its only name here. erase returns
        // the next entry, which is why the loop header does not advance.
        if (it->second.texture) glDeleteTextures(1, &it->second.texture);
        it = textures.erase(it);
    }
}

template <class Map>
void delete_all(Map& textures) {
    for (auto& [key, t] : textures)
        if (t.texture) glDeleteTextures(1, &t.texture);
    textures.clear();
}

}  // namespace

bool ui_pass::build(std::string& why) {
    // A failed shader build returns before any buffer or array has been made, with the reason in
    // why.
    if (!m_program.build(vertex_source, fragment_source, why)) return false;
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    // Keeps the rasterer's pictures within what the GPU accepts as a texture side.
    m_rasterer.set_max_side(limit);
    // In strip order, so four corners make the two triangles that quad counts.
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &m_array);
    glBindVertexArray(m_array);
    glGenBuffers(1, &m_corners);
    glBindBuffer(GL_ARRAY_BUFFER, m_corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The array object records the buffer bound at this call, so m_corners has to be bound before
    // it; draw then binds only the array.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    return true;
}

void ui_pass::release() {
    m_program.release();
    delete_all(m_text_textures);
    delete_all(m_floating_textures);
    delete_all(m_run_time_textures);
    if (m_corners) glDeleteBuffers(1, &m_corners);
    if (m_array) glDeleteVertexArrays(1, &m_array);
    // Zeroed names and emptied maps let release run again without deleting anything twice.
    m_corners = m_array = 0;
}

// Relies on draw having bound the program, the array and texture unit 0. Texture 0 means a plain
// quad in the given colour. The colour's alpha is multiplied by m_alpha, so a rect's fading
// reaches its widgets without their knowing of it.
void ui_pass::quad(glm::vec2 min, glm::vec2 size, glm::vec4 color, GLuint texture, int fill, float amount, bool disc,
                   draw_stats& stats, const quad_look& look) {
    if (!m_visible) return;
    color.a *= m_alpha;
    glUniform4f(m_program.uniform("u_rect"), min.x, min.y, size.x, size.y);
    glUniform4fv(m_program.uniform("u_uv"), 1, glm::value_ptr(look.uv));
    glUniform1i(m_program.uniform("u_grey"), look.grey ? 1 : 0);
    glUniform4fv(m_program.uniform("u_color"), 1, glm::value_ptr(color));
    glUniform1i(m_program.uniform("u_textured"), texture ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(m_program.uniform("u_fill"), fill);
    glUniform1f(m_program.uniform("u_amount"), amount);
    glUniform1i(m_program.uniform("u_disc"), disc ? 1 : 0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats.draw_calls;
    stats.triangles += 2;
}

void ui_pass::draw(const frame_ui& ui, const camera* main_camera, glm::ivec2 size, draw_stats& stats) {
    m_screen = glm::vec2(size);
    glViewport(0, 0, size.x, size.y);
    // Without a depth test the drawing order alone decides what covers what: later rects lie over
    // earlier ones.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage builds up: 0.5 over an opaque pixel
    // gives 0.5 + 1 * 0.5 = 1. With the colour factors it would be 0.25 + 0.5 = 0.75, leaving a
    // hole in an opaque picture.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_program.use();
    glUniform1i(m_program.uniform("u_texture"), 0);
    glUniform2f(m_program.uniform("u_screen"), m_screen.x, m_screen.y);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_array);
    glEnable(GL_SCISSOR_TEST);
    std::vector<drawn_rect>& drawn = m_drawn;
    for (const rect* root : ui.roots) {
        // The member vector is emptied and refilled for each root, so its storage is reused from
        // frame to frame.
        drawn.clear();
        collect_drawn(root->owner(), drawn);
        for (drawn_rect& d : drawn) draw_rect(d, stats);
    }
    // Floating texts belong to no rect, so the last rect's scissor, alpha and visibility must not
    // carry over to them.
    glDisable(GL_SCISSOR_TEST);
    m_alpha = 1.0f;
    m_visible = true;
    if (main_camera) draw_floating(ui, *main_camera, stats);
    // Must come after all drawing, since the marks are set by draw_text, texture_of and
    // draw_floating; any earlier and pictures still in use would be deleted.
    drop_undrawn(m_text_textures);
    drop_undrawn(m_floating_textures);
    drop_undrawn(m_run_time_textures);
    m_texts.forget_destroyed();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

ui_pass::quad_look ui_pass::look_of(const std::string& material_path) {
    quad_look look;
    if (material_path.empty()) return look;
    return look_of(*m_world.service<material_library>().shared(material_path));
}

ui_pass::quad_look ui_pass::look_of(const material& m) {
    quad_look look;
    // This one shader name changes how a quad is drawn; a material with another shader contributes
    // just its colour.
    look.grey = m.m_shader == "ui_grey";
    look.tint = m.m_color;
    return look;
}

// A texture made at run time wins over the asset path. The result is 0 both when neither is set
// and when the picture could not be had, so draw_rect checks separately whether there was one to
// show.
GLuint ui_pass::texture_of(const raw_image& img) {
    const texture* made = img.get_texture().get();
    if (!made) return img.texture_asset().empty() ? 0 : m_cache.texture(img.texture_asset());
    auto [found, added] = m_run_time_textures.try_emplace(made->id());
    run_time_texture& t = found->second;
    // Uploads on first use and whenever the version moves on; an unchanged picture costs one
    // lookup per frame.
    if (added || t.version != made->version()) {
        // The filter calls below act on whatever is bound to GL_TEXTURE_2D, so they count on this
        // upload leaving t.texture bound.
        m_cache.upload(t.texture, made->pixels(), img.owner().path());
        // Drawn pixel by pixel: a map's cells stay sharp squares.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        t.version = made->version();
    }
    t.drawn = true;
    return t.texture;
}

// Widgets on one object share the box and are drawn in a fixed order: image, raw image, joystick,
// then text on top.
void ui_pass::draw_rect(drawn_rect& d, draw_stats& stats) {
    rect& r = *d.r;
    const object& o = r.owner();
    const rectangle box = d.box;
    // The scissor is limited to the screen as well as to the viewport; a rect partly outside is
    // still sent as a whole quad and cut here, so its texture is not squeezed.
    const rectangle seen = intersect(d.seen, {glm::vec2(0.0f), m_screen});
    glScissor(static_cast<GLint>(std::floor(seen.min.x)), static_cast<GLint>(std::floor(seen.min.y)),
              static_cast<GLsizei>(std::ceil(seen.size.x)), static_cast<GLsizei>(std::ceil(seen.size.y)));
    m_alpha = d.alpha;
    // A rect wholly outside its viewport draws nothing; its text's picture is kept for when it
    // scrolls back in.
    const rectangle inside = intersect(box, d.seen);
    m_visible = inside.size.x > 0.0f && inside.size.y > 0.0f;
    if (auto* img = o.get_component<image>(); img && img->enabled()) {
        const GLuint texture = img->sprite().empty() ? 0 : m_cache.texture(img->sprite());
        // No sprite: a rect in the image's colour; a sprite that cannot be drawn: nothing.
        const material* own = img->own_material_if_made();
        // A material made for this image alone takes precedence over the shared one named by its
        // path.
        const quad_look look = own ? look_of(*own) : look_of(img->material());
        if (img->sprite().empty() || texture)
            quad(box.min, box.size, img->color() * look.tint, texture,
                 fill_number(img->get_fill_method(), m_cache.log()), img->fill_amount(), false, stats, look);
        img->clear_changed();
    }
    if (auto* raw = o.get_component<raw_image>(); raw && raw->enabled()) {
        const bool has_picture = raw->get_texture() || !raw->texture_asset().empty();
        const GLuint texture = texture_of(*raw);
        quad_look look = look_of(raw->material());
        look.uv = raw->uv_rect();
        // No picture: a rect in its colour; one that cannot be drawn: nothing.
        if (!has_picture || texture) quad(box.min, box.size, raw->color() * look.tint, texture, 0, 1.0f, false, stats, look);
        raw->clear_changed();
    }
    if (auto* stick = o.get_component<joystick>(); stick && stick->enabled()) {
        // The disc fits the shorter side: a 200x100 box gives radius 50. The knob is 40 across and
        // its centre moves up to 25 for a direction of length 1, so it stays 5 pixels inside the
        // disc's edge.
        const float radius = std::min(box.size.x, box.size.y) * 0.5f;
        const glm::vec2 centre = box.min + box.size * 0.5f;
        quad(centre - radius, glm::vec2(radius * 2.0f), {1.0f, 1.0f, 1.0f, 0.2f}, 0, 0, 1.0f, true, stats, quad_look{});
        const glm::vec2 knob = centre + stick->direction() * radius * 0.5f;
        quad(knob - radius * 0.4f, glm::vec2(radius * 0.8f), {1.0f, 1.0f, 1.0f, 0.5f}, 0, 0, 1.0f, true, stats, quad_look{});
        stick->clear_changed();
    }
    if (auto* t = o.get_component<text>(); t && t->enabled()) draw_text(*t, box.min, box.size, stats);
    for (widget* w : o.get_components<widget>()) w->clear_changed();
}

void ui_pass::upload(text_texture& t, const text_image& image, const std::string& name) {
    // Size and offset are all that is kept here; the pixels go to the GPU. They are set even for
    // an empty image, so that draw_text_image skips it although the texture may still hold the
    // previous text.
    t.placed = {image.width, image.height, image.offset, {}};
    if (image.empty()) return;
    m_cache.upload(t.texture, rgba_image{image.width, image.height, image.pixels}, name);
}

void ui_pass::draw_text_image(const text_texture& t, glm::vec2 top_left, glm::vec4 tint, draw_stats& stats) {
    if (!t.texture || t.placed.empty()) return;
    const glm::vec2 size(t.placed.width, t.placed.height);
    // The offset counts downwards from the top left while the screen's y runs up, hence the minus.
    // From (100, 300) with offset (4, 6) and size 50x20, the top left is (104, 294) and the quad's
    // lower left is (104, 274).
    const glm::vec2 at = top_left + glm::vec2(t.placed.offset.x, -t.placed.offset.y);
    quad({at.x, at.y - size.y}, size, tint, t.texture, 0, 1.0f, false, stats, quad_look{});
}

void ui_pass::draw_text(text& t, glm::vec2 min, glm::vec2 size, draw_stats& stats) {
    // Read before image(), because a higher count afterwards is the sign that the picture was made
    // anew and needs uploading.
    const int rasters = m_texts.raster_count();
    // Texts wrap at their rect's width.
    const text_image& image = m_texts.image(t, glm::ivec2(glm::round(size)), true);
    auto [found, added] = m_text_textures.try_emplace(key_of(t));
    text_texture& texture = found->second;
    // added also covers a text that was hidden for a frame: its texture was dropped then, though
    // its picture may not need a new raster.
    if (added || m_texts.raster_count() != rasters) upload(texture, image, t.owner().path());
    texture.drawn = true;
    draw_text_image(texture, {min.x, min.y + size.y}, glm::vec4(1.0f), stats);
    t.clear_changed();
}

void ui_pass::draw_floating(const frame_ui& ui, const camera& main_camera, draw_stats& stats) {
    constexpr float rise = 40.0f;  // pixels over an entry's lifetime
    constexpr int font_size = 28;
    const double now = m_world.time().time;
    for (const floating_text_display* display : ui.floating)
        for (const floating_text& entry : display->entries()) {
            const glm::vec3 at = main_camera.world_to_screen(entry.point);
            // An entry skipped here does not mark its texture, so the texture is dropped unless
            // another entry with the same text and colour is drawn.
            if (at.z < 0.0f) continue;  // behind the camera
            // Entries with the same text and colour share one texture; age affects just the tint
            // and the position, so no new raster is needed as they fade.
            auto [found, added] = m_floating_textures.try_emplace({entry.text, entry.color});
            text_texture& t = found->second;
            if (added) {
                text_style style;
                style.text = entry.text;
                style.font_size = font_size;
                style.color = floating_color(entry.color);
                style.alignment = text_alignment::middle_center;
                style.rich_text = false;
                upload(t, m_rasterer.raster(style), "floating text");
            }
            t.drawn = true;
            // Born at 10 with a lifetime of 2, an entry at 11.5 has age 0.75, so it is drawn at
            // half strength and 30 pixels up. A lifetime of zero or less counts as fully aged,
            // which is invisible, and avoids the division.
            const float age =
                display->m_lifetime > 0.0f ? static_cast<float>(now - entry.born) / display->m_lifetime : 1.0f;
            const float fade = std::clamp(2.0f - 2.0f * age, 0.0f, 1.0f);  // full for the first half
            const glm::vec2 centre = glm::vec2(at) + glm::vec2(0.0f, rise * std::clamp(age, 0.0f, 1.0f));
            // Finds the top left that centres the picture on the point, taking away the offset
            // that draw_text_image will add back.
            draw_text_image(t, centre + glm::vec2(-t.placed.width, t.placed.height) * 0.5f -
                                   glm::vec2(t.placed.offset.x, -t.placed.offset.y),
                            {1.0f, 1.0f, 1.0f, fade}, stats);
        }
}

}  // namespace engine
