#pragma once
// SDL's keyboard, mouse, wheel, finger and text events into the world's input. Arrows drive the
// axes "Horizontal" and "Vertical" (keys 1-4 are keys only, so a key table standing in for fingers
// is their one use: one key, one press), mouse motion the axes
// "Mouse X" and "Mouse Y" (each only when the game added it). Positions are resolution pixels
// from the lower-left corner of the letterboxed picture.
#include <SDL.h>

#include <glm/glm.hpp>

namespace engine {

class input;

// Where the picture sits in the window, in window coordinates, and the resolution it shows.
struct letterbox {
    glm::vec2 min{0.0f};
    glm::vec2 size{1.0f};
    glm::vec2 resolution{1.0f};
    glm::vec2 to_resolution(glm::vec2 window_point, float window_height) const;
};

class sdl_input {
public:
    explicit sdl_input(input& in) : m_input(in) {}
    // False when the event is none of input's.
    bool feed(const SDL_Event& e, const letterbox& box, glm::vec2 window_size);
    // After a poll's events: the mouse's travel into its axes.
    void end_poll();
    // The window lost focus: nothing stays held.
    void release_all();

private:
    void set_arrow_axes();

    input& m_input;
    bool m_left = false, m_right = false, m_up = false, m_down = false;
    glm::vec2 m_motion{0.0f};
};

}  // namespace engine
