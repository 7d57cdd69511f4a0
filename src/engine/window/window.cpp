/*
 * Runs the game's window on SDL and OpenGL. open() sets an impl up step by step and stops with a
 * reason at the first step that fails. After that a frame is poll(), which turns the waiting
 * events into input, pauses and quit requests, then present(), which updates the sound, calls
 * draw(), copies the offscreen framebuffer into the window's letterbox and sleeps out the frame.
 * The state lives in one impl, and its place() gives the same letterbox rule to the pointer
 * mapping and to the final copy.
 */
#include "engine/window/window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <algorithm>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/floating_text_display.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/rect.h"
#include "engine/window/audio_device.h"
#include "engine/window/gpu_cache.h"
#include "engine/window/scene_pass.h"
#include "engine/window/sdl_input.h"
#include "engine/window/ui_pass.h"

namespace engine {

namespace {

constexpr float longest_step = 0.1f;

// Mesa unloads its driver when the display closes, and LeakSanitizer then takes the driver's
// blocks for leaks: every library loaded by now stays resident for the process' life.
void keep_libraries_resident() {
    // RTLD_NOLOAD opens nothing new: it only finds a library already in the process, and
    // RTLD_NODELETE then pins it. The handles are dropped on purpose, since nothing is to be
    // closed. An entry with an empty name, such as the main program, is skipped, and returning 0
    // keeps the walk going.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// Needs a current context. glGetString may give null, and a std::string must not be built from
// that, so words stand in for it.
std::string gl_version_text() {
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return v ? v : "an unknown version";
}

// Walks the tree depth first, parents before children, and sorts what it meets into the frame's
// lists. An object that is not live cuts off its whole subtree. The lists hold plain pointers into
// the world, so they are good only for the frame that gathered them.
void collect(object& o, frame_scene& scene, frame_ui& ui, bool under_rect) {
    if (!o.is_live()) return;
    for (const auto& c : o.components()) {
        if (!c->is_active_and_enabled()) continue;
        component* p = c.get();
        if (auto* cam = dynamic_cast<camera*>(p)) scene.cameras.push_back(cam);
        else if (auto* m = dynamic_cast<mesh_renderer*>(p)) scene.meshes.push_back(m);
        else if (auto* l = dynamic_cast<line_renderer*>(p)) scene.lines.push_back(l);
        else if (auto* li = dynamic_cast<light*>(p)) scene.lights.push_back(li);
        else if (auto* f = dynamic_cast<floating_text_display*>(p)) ui.floating.push_back(f);
    }
    rect* r = o.get_component<rect>();
    if (r && !under_rect) ui.roots.push_back(r);
    // Once a rect is met, everything below it counts as under a rect, even through objects that
    // have none. With rect A > plain object > rect B, only A becomes a root.
    for (const auto& child : o.children()) collect(*child, scene, ui, under_rect || r);
}

}  // namespace

struct window::impl {
    explicit impl(world& w) : m_world(w), m_cache(w), m_scene(w, m_cache), m_ui(w, m_cache), m_input(w.service<input>()),
          m_pointer(w.service<pointer_dispatch>()) {}
    // The body runs before the members are destroyed, which is why the passes and the cache are
    // released by hand here: their own destructors come after the context has gone. It also cleans
    // up a half-made impl when open() fails, hence the checks for a context and a window.
    ~impl() {
        if (m_context) {
            // Everything the GPU holds goes before its context.
            m_ui.release();
            m_scene.release();
            m_cache.release();
            release_target();
            SDL_GL_DeleteContext(m_context);
        }
        if (m_window) SDL_DestroyWindow(m_window);
        // Pairs with the SDL_InitSubSystem in open(), which succeeds before an impl is made.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Makes the offscreen framebuffer for `size`, or keeps the present one when the size is
    // unchanged. Renderbuffers are enough, as the picture is only copied or read back, not
    // sampled. False when the driver finds the combination incomplete.
    bool ensure_target(glm::ivec2 size) {
        if (size == m_target_size && m_framebuffer) return true;
        release_target();
        m_target_size = size;
        glGenFramebuffers(1, &m_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glGenRenderbuffers(1, &m_color);
        glBindRenderbuffer(GL_RENDERBUFFER, m_color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
        glGenRenderbuffers(1, &m_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    void release_target() {
        if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
        if (m_color) glDeleteRenderbuffers(1, &m_color);
        if (m_depth) glDeleteRenderbuffers(1, &m_depth);
        // Zeroed names make a second call harmless and tell ensure_target() to build again, since
        // m_target_size keeps its old value.
        m_framebuffer = m_color = m_depth = 0;
    }

    // At least 1 x 1, because place() divides by it and the framebuffer is made at this size.
    glm::ivec2 resolution() const {
        const auto& app = m_world.service<application>();
        return glm::max(glm::ivec2(app.resolution_width(), app.resolution_height()), glm::ivec2(1));
    }
    // The picture's place in the drawable: as large as fits, centred, bars on two sides.
    letterbox place(glm::vec2 drawable) const {
        const glm::vec2 res(resolution());
        // The smaller ratio decides, so neither side spills over. A 1280 x 720 picture in a 1000 x
        // 1000 drawable gets the scale min(0.78, 1.39) = 0.78, a size of 1000 x 562.5 and its
        // corner at (0, 218.75).
        const float scale = std::min(drawable.x / res.x, drawable.y / res.y);
        letterbox box;
        box.resolution = res;
        // Keeps the box at one unit a side or more, even when the drawable is 0 wide or high.
        box.size = glm::max(res * scale, glm::vec2(1.0f));
        box.min = (drawable - box.size) * 0.5f;
        return box;
    }
    glm::vec2 window_size() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        return {w, h};
    }

    // Calls SDL only when the game's wish differs from what was last applied. The starting values
    // of the two flags match SDL's own defaults: a visible, unlocked cursor.
    void apply_cursor() {
        const input& in = m_input;
        if (in.cursor_visible() != m_cursor_visible) {
            m_cursor_visible = in.cursor_visible();
            SDL_ShowCursor(m_cursor_visible ? SDL_ENABLE : SDL_DISABLE);
        }
        if (in.cursor_locked() != m_cursor_locked) {
            m_cursor_locked = in.cursor_locked();
            // The offscreen driver has no pointer to lock: that is no error of the game's.
            SDL_SetRelativeMouseMode(m_cursor_locked ? SDL_TRUE : SDL_FALSE);
        }
    }

    // SDL takes text from the start; only a focused text field wants it.
    void apply_text_input() const {
        // Compared with SDL's own state instead of a remembered flag, so the first poll switches
        // off the input that SDL began with.
        const bool wanted = m_input.text_input();
        if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }

    world& m_world;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    // Declared before the two passes because both are constructed with a reference to it; members
    // are made in this order and destroyed in reverse.
    gpu_cache m_cache;
    scene_pass m_scene;
    ui_pass m_ui;
    input& m_input;
    pointer_dispatch& m_pointer;  // made here, so presses reach the widgets from the first frame
    audio_device m_audio;
    std::unique_ptr<sdl_input> m_feed;
    GLuint m_framebuffer = 0, m_color = 0, m_depth = 0;
    glm::ivec2 m_target_size{0};
    Uint64 m_last_poll = 0;
    Uint64 m_frame_start = 0;
    bool m_minimised = false;
    bool m_cursor_visible = true;
    bool m_cursor_locked = false;
    draw_stats m_stats;
};

window::window(std::unique_ptr<impl> made) : m(std::move(made)) {}
// Defined here, where impl is complete: the unique_ptr in the header cannot delete a type that is
// only declared.
window::~window() = default;

window::open_result window::open(world& w) {
    open_result result;
    // Moves the captured result out, as its unique_ptr cannot be copied. The reason is already a
    // string of its own by then, so SDL calls made while the impl is torn down cannot change it.
    auto fail = [&](failure kind, std::string why) {
        result.why_kind = kind;
        result.why = std::move(why);
        return std::move(result);
    };
    // Fingers are touches and the mouse a mouse: neither stands in for the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(failure::other, SDL_GetError());
    auto made = std::make_unique<impl>(w);
    // SDL reads these when the window and the context are created, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    made->m_window = SDL_CreateWindow("delve", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!made->m_window) return fail(failure::other, SDL_GetError());
    made->m_context = SDL_GL_CreateContext(made->m_window);
    if (!made->m_context) {
        // Kept now, because the second attempt below may overwrite SDL's error text.
        const std::string refused = SDL_GetError();
        // Ask for whatever the driver has, to tell an old driver from a broken one.
        SDL_GL_ResetAttributes();
        if (SDL_GLContext any = SDL_GL_CreateContext(made->m_window)) {
            // Both version queries need the trial context current, so they come before it is
            // deleted.
            const std::string version = gl_version_text();
            // epoxy gives the version as ten times the major number plus the minor: 3.1 is 31 and
            // 3.3 is 33. If the driver reaches 33 after all, age is not the cause and the first
            // error is reported.
            const bool old = epoxy_gl_version() < 33;
            SDL_GL_DeleteContext(any);
            if (old) return fail(failure::no_gl_3_3, "no OpenGL 3.3 core context: the driver offers " + version);
        }
        return fail(failure::other, refused);
    }
    // Comes after the context is made, when the GL driver's libraries have been loaded and can be
    // found.
    keep_libraries_resident();
    if (epoxy_gl_version() < 33)
        return fail(failure::no_gl_3_3, "no OpenGL 3.3 core context: the driver offers " + gl_version_text());
    SDL_GL_SetSwapInterval(0);  // frames are paced by the target frame rate, not the display
    std::string why;
    if (!made->m_scene.build(why) || !made->m_ui.build(why)) return fail(failure::other, "shaders: " + why);
    // Follows the build of the scene pass, whose buffer is handed to the cache.
    made->m_cache.set_instance_buffer(made->m_scene.instance_buffer());
    made->m_feed = std::make_unique<sdl_input>(made->m_input);
    made->m_audio.open();  // a device that cannot open is logged and the game plays on silent
    const glm::vec2 size = made->window_size();
    w.service<application>().set_screen_size(static_cast<int>(size.x), static_cast<int>(size.y));
    // Both clocks start at the end of the set-up, so the time spent opening counts neither in the
    // first step nor in the first frame's pacing.
    made->m_last_poll = SDL_GetPerformanceCounter();
    made->m_frame_start = made->m_last_poll;
    // make_unique cannot reach the private constructor, so the window is made with new.
    result.opened.reset(new window(std::move(made)));
    return result;
}

float window::poll() {
    auto& app = m->m_world.service<application>();
    // Window units, not drawable pixels, since SDL reports the mouse in them. Every event of this
    // poll is mapped with this one size and box; a resize among them takes effect for the mapping
    // at the next poll.
    const glm::vec2 size = m->window_size();
    const letterbox box = m->place(size);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            app.quit();
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag lets a pause or a resume through only on a real change, so a
                    // repeated event, or maximising a window that was not minimised, notifies
                    // nobody.
                    if (!m->m_minimised) m->m_world.notify_application_pause(true);
                    m->m_minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (m->m_minimised) m->m_world.notify_application_pause(false);
                    m->m_minimised = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys let go while another window has the focus are not reported here, so
                    // whatever is held is released now and the press in progress is cancelled.
                    m->m_feed->release_all();
                    m->m_pointer.cancel();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: app.set_screen_size(e.window.data1, e.window.data2); break;
                default: break;
            }
        } else {
            m->m_feed->feed(e, box, size);
        }
    }
    // Closes the batch only when the queue is empty, and before the cursor and text wishes are
    // read from the input.
    m->m_feed->end_poll();
    m->apply_cursor();
    m->apply_text_input();
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - m->m_last_poll) / static_cast<double>(SDL_GetPerformanceFrequency());
    m->m_last_poll = now;
    // After a stall of 2.5 seconds the game sees a step of 0.1. The other 2.4 are dropped, not
    // made up later, because m_last_poll has already moved to now.
    return std::min(static_cast<float>(seconds), longest_step);
}

void window::draw() {
    frame_scene scene;
    frame_ui ui;
    for (const auto& root : m->m_world.roots()) collect(*root, scene, ui, false);
    // Stable, so cameras of equal depth stay in tree order and the choice of the front one does
    // not change from frame to frame.
    std::stable_sort(scene.cameras.begin(), scene.cameras.end(),
                     [](const camera* a, const camera* b) { return a->m_depth < b->m_depth; });
    const glm::ivec2 res = m->resolution();
    for (camera* cam : scene.cameras) cam->set_pixel_size(glm::vec2(res));
    scene.draws = draw_order(scene.cameras);
    // Cleared before the target is checked, so a frame that could not be drawn reports no cost
    // left over from the one before.
    m->m_stats = {};
    if (!m->ensure_target(res)) {
        m->m_cache.log().warning("framebuffer", "window: cannot draw at " + std::to_string(res.x) + "x" +
                                                    std::to_string(res.y));
        return;
    }
    m->m_scene.draw(scene, res, m->m_stats);
    // After the sort the front camera is the one of lowest depth; null tells the pass that there
    // is none.
    m->m_ui.draw(ui, scene.cameras.empty() ? nullptr : scene.cameras.front(), res, m->m_stats);
}

void window::present() {
    // Outside the check below, so sources are still updated while the window is minimised.
    m->m_audio.update(m->m_world);
    if (!m->m_minimised) {
        draw();
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(m->m_window, &dw, &dh);
        // The window may be in points and the drawable in pixels: place in the drawable.
        const letterbox box = m->place({dw, dh});
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m->m_framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glViewport(0, 0, dw, dh);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        // The clear paints the black bars; the copy then covers only the box.
        glClear(GL_COLOR_BUFFER_BIT);
        const glm::ivec2 res = m->m_target_size;
        const glm::ivec2 low(box.min), high(box.min + box.size);
        glBlitFramebuffer(0, 0, res.x, res.y, low.x, low.y, high.x, high.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        SDL_GL_SwapWindow(m->m_window);
    }
    // A rate of zero or less means 60. At 60 a frame is 16.67 ms: if 5 ms are spent, 11.67 remain
    // and SDL_Delay gets 11, as it takes whole milliseconds. The pacing also runs while minimised,
    // which keeps the loop from spinning.
    const int rate = m->m_world.service<application>().target_frame_rate();
    const double frame = 1.0 / (rate > 0 ? rate : 60);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - m->m_frame_start) / frequency;
    if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
    // Taken after the sleep, so the next frame is measured from here and a late frame is not
    // caught up.
    m->m_frame_start = SDL_GetPerformanceCounter();
}

rgba_image window::read_frame() const {
    rgba_image out;
    const glm::ivec2 size = m->m_target_size;
    // Before the first target is made there is nothing to read, and the image comes back empty.
    if (!m->m_framebuffer) return out;
    out.width = size.x;
    out.height = size.y;
    out.pixels.resize(static_cast<std::size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m->m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> rows(out.pixels.size());
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    // GL hands over the bottom row first, so the rows are copied in reverse: with a height of 720,
    // output row 0 comes from row 719.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(rows.data() + static_cast<std::size_t>(size.y - 1 - y) * row, row,
                    out.pixels.data() + static_cast<std::size_t>(y) * row);
    return out;
}

// Refers to the window's own record, which the next draw() overwrites: copy it to compare two
// frames.
const draw_stats& window::stats() const { return m->m_stats; }
void window::set_batching(bool on) { m->m_scene.set_batching(on); }

}  // namespace engine
