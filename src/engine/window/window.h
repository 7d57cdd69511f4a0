#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context. Each frame poll() feeds the
// window's events into the world's input and gives the real time since the last frame; present()
// draws the world at the resolution into a picture letterboxed to the window, shows it and waits
// out the rest of the frame at the application's target frame rate (-1: 60).
// Closing the window (or SIGTERM, which SDL turns into the same event) asks the application to
// quit; minimising pauses it. Presses go to the widgets through the pointer dispatch, and the
// world's sources play on the sound device. Holds no SDL type: only this folder's code sees SDL and GL.
#include <memory>
#include <string>

#include "engine/render/png_image.h"
#include "engine/window/draw_stats.h"

namespace engine {

class world;

class window {
public:
    enum class failure { none, no_gl_3_3, other };
    struct open_result {
        std::unique_ptr<window> opened;
        failure why_kind = failure::none;
        std::string why;  // SDL's or the driver's own words
    };
    // Opens a 1280 x 720 resizable window drawing `w`, and tells the application its size.
    static open_result open(world& w);
    ~window();
    window(const window&) = delete;
    window& operator=(const window&) = delete;

    // Handles the events waiting; the real seconds since the last call, at most 0.1 (0 the first
    // time).
    float poll();
    // Draws, shows and paces one frame.
    void present();
    // Draws the frame without showing it (tests read it back).
    void draw();
    // The last frame drawn, at the resolution, rows from the top.
    rgba_image read_frame() const;
    // What the last frame drawn cost.
    const draw_stats& stats() const;
    // Off: every renderer draws in a call of its own (for comparison).
    void set_batching(bool on);

private:
    struct impl;
    explicit window(std::unique_ptr<impl> m);
    std::unique_ptr<impl> m;
};

}  // namespace engine
