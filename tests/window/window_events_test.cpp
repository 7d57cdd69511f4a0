// The window's own events: closing asks the application to quit; minimising pauses it and
// restoring resumes it, each told once.
#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "window/window_fixture.h"

namespace window_test {
namespace {

// Runs a table of cases, each pushing SDL events at an open window and checking what the game is
// told. A case fills SDL's queue, one poll hands the events on, and a component in the world
// records the pause calls in order. The record is compared whole, so a repeated or missing call
// fails the case.
class pause_log : public engine::component {
public:
    void on_application_pause(bool paused) override { heard.push_back(paused); }
    std::vector<bool> heard;
};

struct window_event_case {
    const char* what;
    std::function<void()> push;
    std::vector<bool> pauses;  // what the game hears
    bool quit;
};

TEST(window_events, closing_quits_and_minimising_pauses) {
    const std::vector<window_event_case> cases = {
        {"closing the window asks to quit",
         [] {
             SDL_Event e{};
             e.type = SDL_QUIT;
             SDL_PushEvent(&e);
         },
         {}, true},
        {"minimising pauses once", [] {
             // Two minimise events before a single poll must leave {true}, not {true, true}.
             push_window_event(SDL_WINDOWEVENT_MINIMIZED);
             push_window_event(SDL_WINDOWEVENT_MINIMIZED);
         },
         {true}, false},
        {"restoring resumes", [] {
             push_window_event(SDL_WINDOWEVENT_MINIMIZED);
             push_window_event(SDL_WINDOWEVENT_RESTORED);
         },
         {true, false}, false},
        {"restoring a window never minimised tells nothing", [] { push_window_event(SDL_WINDOWEVENT_RESTORED); },
         {}, false},
    };
    for (const window_event_case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::world fresh;  // a world each, so nothing heard carries over
        auto opened = engine::window::open(fresh);
        // Skipping returns from the whole test body, so later cases don't run either.
        if (opened.why_kind == engine::window::failure::no_gl_3_3 && !gl_required()) GTEST_SKIP() << opened.why;
        ASSERT_TRUE(opened.opened) << opened.why;
        // Added before the poll, since a pause told earlier would go unrecorded.
        auto& log = fresh.create_object("log").add_component<pause_log>();
        c.push();
        opened.opened->poll();
        EXPECT_EQ(log.heard, c.pauses);
        EXPECT_EQ(fresh.service<engine::application>().quit_requested(), c.quit);
    }
}

}  // namespace
}  // namespace window_test
