// SDL's events, pushed into its queue, reach the world's input through the window's poll: one
// table of cases, each pushing events and reading what the next frame shows.
#include <SDL.h>

#include <cstring>
#include <functional>

#include "engine/input/input.h"
#include "window/window_fixture.h"

namespace window_test {
namespace {

// Only queues the event. The world's input learns of it when the window polls, so a test must run
// frame() before reading. SDL copies the event into its queue, so the local one may go out of
// scope.
void push_key(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
}

// x and y are window pixels from the top left with y downward, as SDL reports them, while
// mouse_position() answers in picture pixels with y upward.
void push_mouse_button(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// One row of the table: `push` queues SDL events without stepping, and `seen` is asked once,
// exactly one frame later, so it can test states that last a single frame, such as get_key_down.
struct input_case {
    const char* what;
    std::function<void()> push;
    std::function<bool(const engine::input&)> seen;
};

class sdl_input_events : public window_fixture {
protected:
    void SetUp() override {
        window_fixture::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so without this
        // return the lines below would run on a window or world that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The window is 1280 x 720 and the picture 640 x 360: window pixels are half pixels.
        w.service<engine::application>().set_resolution(640, 360, false);
        auto& in = w.service<engine::input>();
        // The names the cases ask for have to be registered before the first event; "skill2" is
        // among them so that the case for key 3 asks about a button that exists.
        for (const char* b : {"skill0", "skill1", "skill2", "skill3"}) in.add_button(b);
        for (const char* a : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) in.add_axis(a);
    }
        // Fixed steps, so a slow machine changes nothing.
    void frame() {
        // Polling comes before the step, so events pushed since the last frame are part of this
        // one.
        win->poll();
        w.step(1.0f / 60.0f);
    }
};

TEST_F(sdl_input_events, each_event_shows_in_the_next_frame) {
    const std::vector<input_case> cases = {
        {"a key goes down", [] { push_key(SDLK_j, true); },
         [](const engine::input& in) { return in.get_key_down(engine::key::j) && in.get_key(engine::key::j); }},
        {"keys e, f, q, k, l are keys", [] { for (SDL_Keycode k : {SDLK_e, SDLK_f, SDLK_q, SDLK_k, SDLK_l}) push_key(k, true); },
         [](const engine::input& in) {
             return in.get_key(engine::key::e) && in.get_key(engine::key::f) && in.get_key(engine::key::q) &&
                    in.get_key(engine::key::k) && in.get_key(engine::key::l);
         }},
        {"3 is a key and no longer the button skill2", [] { push_key(SDLK_3, true); },
         [](const engine::input& in) { return in.get_key(engine::key::alpha3) && !in.get_button("skill2"); }},
        {"4 released lifts it", [] { push_key(SDLK_4, true); push_key(SDLK_4, false); },
         [](const engine::input& in) { return !in.get_key(engine::key::alpha4); }},
        {"left and up arrows are the axes at -1 and 1", [] { push_key(SDLK_LEFT, true); push_key(SDLK_UP, true); },
         [](const engine::input& in) { return in.get_axis("Horizontal") == -1.0f && in.get_axis("Vertical") == 1.0f; }},
        {"both arrows of an axis cancel", [] { push_key(SDLK_LEFT, true); push_key(SDLK_RIGHT, true); },
         [](const engine::input& in) { return in.get_axis("Horizontal") == 0.0f; }},
        {"Backspace, Return and the keypad's Enter are keys",
         [] {
             push_key(SDLK_BACKSPACE, true);
             // The keypad's Enter has a keycode of its own in SDL, apart from Return, and must
             // still arrive as engine::key::enter.
             push_key(SDLK_KP_ENTER, true);
         },
         [](const engine::input& in) { return in.get_key(engine::key::backspace) && in.get_key(engine::key::enter); }},
        {"a left click at the window's top left is the picture's top left, y up",
         [] { push_mouse_button(SDL_BUTTON_LEFT, true, 0, 0); },
         [](const engine::input& in) {
             // Half of window y 0 is 0, and flipped in a picture 360 high that gives 360, the top
             // edge.
             return in.get_mouse_button_down(engine::mouse_button::left) && in.mouse_position() == glm::vec2(0, 360);
         }},
        {"a right click in the window's middle is the resolution's middle",
         [] { push_mouse_button(SDL_BUTTON_RIGHT, true, 640, 360); },
         [](const engine::input& in) {
             // 640 / 2 = 320 across; 360 / 2 = 180 down, which the flip leaves at 360 - 180 = 180.
             return in.get_mouse_button(engine::mouse_button::right) && in.mouse_position() == glm::vec2(320, 180);
         }},
        {"the wheel turns", [] {
             SDL_Event e{};
             e.type = SDL_MOUSEWHEEL;
             e.wheel.y = 2;
             // Both the whole and the precise amount are set to the same 2, as they would agree
             // for a wheel with whole notches.
             e.wheel.preciseY = 2.0f;
             SDL_PushEvent(&e);
         },
         [](const engine::input& in) { return in.mouse_wheel() == 2.0f; }},
        {"typed text is queued in order", [] {
             // The second text is three bytes outside ASCII, which must come through together as
             // one entry.
             for (const char* t : {"a", "\xe4\xbd\xa0"}) {
                 SDL_Event e{};
                 e.type = SDL_TEXTINPUT;
                 // The copy stops one byte short of the array, and the event was zeroed, so the
                 // text always ends in a null.
                 std::strncpy(e.text.text, t, sizeof e.text.text - 1);
                 SDL_PushEvent(&e);
             }
         },
         [](const engine::input& in) {
             // Equality of the whole list checks the order, that the two texts are not joined, and
             // that nothing remains from earlier cases.
             return in.typed_text() == std::vector<std::string>{"a", "\xe4\xbd\xa0"};
         }},
        {"mouse travel right and up drives Mouse X and Mouse Y", [] {
             SDL_Event e{};
             e.type = SDL_MOUSEMOTION;
             e.motion.x = 20;
             e.motion.y = 10;
             e.motion.xrel = 10;
             // SDL's y grows downward, so -10 is travel up and has to give a positive Mouse Y.
             e.motion.yrel = -10;
             SDL_PushEvent(&e);
         },
         [](const engine::input& in) { return in.get_axis("Mouse X") > 0.0f && in.get_axis("Mouse Y") > 0.0f; }},
        {"a finger is a touch and no mouse button", [] {
             SDL_Event e{};
             e.type = SDL_FINGERDOWN;
             e.tfinger.fingerId = 7;
             // SDL gives finger positions as fractions from 0 to 1, so 0.5 is the middle at any
             // window size.
             e.tfinger.x = 0.5f;
             e.tfinger.y = 0.5f;
             SDL_PushEvent(&e);
         },
         [](const engine::input& in) {
             return in.touch_count() == 1 && in.get_touch(0).id == 7 &&
                    !in.get_mouse_button(engine::mouse_button::left);
         }},
        {"losing focus releases keys, buttons, axes and the mouse", [] {
             push_key(SDLK_w, true);
             push_key(SDLK_1, true);
             push_key(SDLK_RIGHT, true);
             push_mouse_button(SDL_BUTTON_LEFT, true, 10, 10);
             // Queued last so that the same poll takes the presses first and then the loss; the
             // other way round they would still be held at the check.
             push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
         },
         [](const engine::input& in) {
             return !in.get_key(engine::key::w) && !in.get_key(engine::key::alpha1) && in.get_axis("Horizontal") == 0.0f &&
                    !in.get_mouse_button(engine::mouse_button::left);
         }},
    };
    // The cases share one window and world, so what one leaves held would reach the next without
    // the reset below.
    for (const input_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts with nothing held.
        push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
        // The first frame takes in the focus loss; the second has no pushed events, so the
        // releases themselves are a frame old when the case begins.
        frame();
        frame();
        c.push();
        frame();
        // A failed expectation does not stop the loop, so the remaining cases still run, and the
        // trace names the one that failed.
        EXPECT_TRUE(c.seen(w.service<engine::input>()));
    }
}

// The system's text entry (an on-screen keyboard, an input method) is on only while a text
// field wants typed text.
TEST_F(sdl_input_events, the_window_takes_text_only_while_a_field_wants_it) {
    auto& in = w.service<engine::input>();
    frame();
    EXPECT_FALSE(SDL_IsTextInputActive());
    in.set_text_input(true);
    frame();
    EXPECT_TRUE(SDL_IsTextInputActive());
    // Withdrawing the wish is checked as well, since text entry that stayed on after its field was
    // done would pass the first two checks.
    in.set_text_input(false);
    frame();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
}  // namespace window_test
