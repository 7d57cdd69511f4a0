#pragma once
// A window drawing a world of the test's own, through SDL's offscreen driver. A driver below
// OpenGL 3.3 skips the test with the driver's words (unless DELVE_REQUIRE_GL=1); any other
// failure to open fails it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/world.h"
#include "engine/render/png_image.h"
#include "engine/window/window.h"

namespace window_test {

// Queues a window event (SDL_WINDOWEVENT_*) for the window's next poll.
inline void push_window_event(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

inline bool gl_required() {
    const char* v = std::getenv("DELVE_REQUIRE_GL");
    return v != nullptr && std::string(v) == "1";
}

class window_fixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = engine::window::open(w);
        if (opened.why_kind == engine::window::failure::no_gl_3_3 && !gl_required()) GTEST_SKIP() << opened.why;
        ASSERT_TRUE(opened.opened) << opened.why;
        win = std::move(opened.opened);
    }
    void TearDown() override { win.reset(); }

    glm::ivec4 pixel(const engine::rgba_image& frame, int x, int y_from_top) const {
        const std::size_t i = (static_cast<std::size_t>(y_from_top) * frame.width + x) * 4;
        return {frame.pixels[i], frame.pixels[i + 1], frame.pixels[i + 2], frame.pixels[i + 3]};
    }

    engine::world w;
    std::unique_ptr<engine::window> win;
};

}  // namespace window_test
