/*
 * Takes SDL events one at a time through feed and passes them to the input object as key, button,
 * pointer, wheel, touch and text calls. Arrow keys are remembered in four flags and become axis
 * values at once, while mouse travel is summed in m_motion until end_poll writes it out. So a
 * poll's events are fed first and end_poll follows once, even if the mouse stayed still, so that
 * its axes are given a zero.
 */
#include "engine/window/sdl_input.h"

#include <optional>

#include "engine/input/input.h"

namespace engine {

namespace {

// Codes without an entry, the arrows among them, give nullopt and press no key; the arrows act
// only through the flags in feed.
std::optional<key> key_of(SDL_Keycode code) {
    switch (code) {
        case SDLK_LALT: return key::left_alt;
        case SDLK_ESCAPE: return key::escape;
        case SDLK_SPACE: return key::space;
        case SDLK_w: return key::w;
        case SDLK_a: return key::a;
        case SDLK_s: return key::s;
        case SDLK_d: return key::d;
        case SDLK_p: return key::p;
        case SDLK_F1: return key::f1;
        case SDLK_F2: return key::f2;
        case SDLK_F3: return key::f3;
        case SDLK_F4: return key::f4;
        case SDLK_F5: return key::f5;
        case SDLK_j: return key::j;
        case SDLK_k: return key::k;
        case SDLK_l: return key::l;
        case SDLK_e: return key::e;
        case SDLK_f: return key::f;
        case SDLK_q: return key::q;
        case SDLK_1: return key::alpha1;
        case SDLK_2: return key::alpha2;
        case SDLK_3: return key::alpha3;
        case SDLK_4: return key::alpha4;
        case SDLK_BACKSPACE: return key::backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return key::enter;
        default: return std::nullopt;
    }
}

std::optional<mouse_button> button_of(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return mouse_button::left;
        case SDL_BUTTON_RIGHT: return mouse_button::right;
        case SDL_BUTTON_MIDDLE: return mouse_button::middle;
        default: return std::nullopt;
    }
}

}  // namespace

// Flips y first, since window points count from the top. With min (100, 0), size 800x600,
// resolution 1600x1200 and a window 600 high, the point (500, 150) becomes (500, 450), then (0.5,
// 0.75) of the picture, then (800, 900). Points in the bars are not clamped and land below 0 or
// past the resolution; size must not be zero.
glm::vec2 letterbox::to_resolution(glm::vec2 window_point, float window_height) const {
    const glm::vec2 from_bottom{window_point.x, window_height - window_point.y};
    return (from_bottom - min) / size * resolution;
}

bool sdl_input::feed(const SDL_Event& e, const letterbox& box, glm::vec2 window_size) {
    const float window_height = window_size.y;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // A held key's repeats count as handled but change nothing, so one hold is one press.
            if (e.key.repeat) return true;
            const SDL_Keycode code = e.key.keysym.sym;
            if (auto k = key_of(code)) down ? m_input.press(*k) : m_input.release(*k);
            switch (code) {
                case SDLK_LEFT: m_left = down; break;
                case SDLK_RIGHT: m_right = down; break;
                case SDLK_UP: m_up = down; break;
                case SDLK_DOWN: m_down = down; break;
                default: return true;
            }
            set_arrow_axes();
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // fingers are touches only
            // The position goes in before the button, so the press belongs to the point clicked.
            m_input.set_mouse_position(box.to_resolution({e.button.x, e.button.y}, window_height));
            if (auto b = button_of(e.button.button))
                e.type == SDL_MOUSEBUTTONDOWN ? m_input.press(*b) : m_input.release(*b);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            m_input.set_mouse_position(box.to_resolution({e.motion.x, e.motion.y}, window_height));
            // A difference needs only the scale and the flipped y, not the picture's corner.
            m_motion += glm::vec2(e.motion.xrel, -e.motion.yrel) * (box.resolution / box.size);
            return true;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            m_input.add_mouse_wheel(e.wheel.preciseY);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers come as fractions of the window.
            const glm::vec2 at = box.to_resolution(glm::vec2(e.tfinger.x, e.tfinger.y) * window_size, window_height);
            const int id = static_cast<int>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) m_input.touch_down(id, at);
            else if (e.type == SDL_FINGERMOTION) m_input.touch_move(id, at);
            else m_input.touch_up(id);
            return true;
        }
        case SDL_TEXTINPUT: m_input.type_text(e.text.text); return true;
        default: return false;
    }
}

// Left and right held together give 0; letting go of right then gives -1, because each key keeps
// its own flag.
void sdl_input::set_arrow_axes() {
    m_input.set_axis("Horizontal", static_cast<float>(m_right) - static_cast<float>(m_left));
    m_input.set_axis("Vertical", static_cast<float>(m_up) - static_cast<float>(m_down));
}

void sdl_input::release_all() {
    // A key let go while another window has the focus may send no event here, and a flag left set
    // would skew the next arrow axis.
    m_left = m_right = m_up = m_down = false;
    m_motion = glm::vec2(0.0f);
    m_input.release_all();
}

void sdl_input::end_poll() {
    // Travel in resolution pixels, a tenth a pixel: a brisk flick reaches the axis' end.
    m_input.set_axis("Mouse X", m_motion.x * 0.1f);
    m_input.set_axis("Mouse Y", m_motion.y * 0.1f);
    m_motion = glm::vec2(0.0f);
}

}  // namespace engine
