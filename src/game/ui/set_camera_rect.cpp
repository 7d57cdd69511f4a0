/*
 * Turns the positions of two interface markers into a camera viewport. start() passes both markers
 * through screen_point, which scales canvas units to the UI camera's pixels, then divides by that
 * camera's pixel size to get fractions of the screen.
 */
#include "game/ui/set_camera_rect.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect.h"

namespace game {

static const engine::register_component<SetCameraRect> registration{"SetCameraRect"};

namespace {

// The marker's pivot on the UI camera's screen: the interface's pixels scaled to the camera's.
bool screen_point(const engine::object* marker, const engine::camera& ui_camera, glm::vec2& out) {
    const auto* r = marker ? marker->get_component<engine::rect>() : nullptr;
    if (!r) return false;
    // The topmost rect is the canvas the marker's position is measured on, so its size is the
    // divisor.
    const engine::rect* root = r;
    while (const engine::rect* above = root->parent_rect()) root = above;
    const glm::vec2 canvas = root->rect_in_parent().size;
    if (canvas.x <= 0.0f || canvas.y <= 0.0f) return false;
    out = r->screen_position() / canvas * ui_camera.pixel_size();
    return true;
}

}  // namespace

void SetCameraRect::start() {
    engine::camera* confined = _Camera.get();
    const engine::camera* ui_camera = _CameraUI.get();
    glm::vec2 p1, p2;
    if (!confined || !ui_camera || !screen_point(topLeft.get(), *ui_camera, p1) ||
        !screen_point(bottomRight.get(), *ui_camera, p2)) {
        engine::log::error("SetCameraRect on " + owner().name() + ": a camera or marker is missing");
        return;
    }
    const glm::vec2 screen = ui_camera->pixel_size();
    // The y axis runs upward, so the bottom-right marker gives the lower edge: on a 1920x1080
    // screen, markers at (480, 810) and (960, 270) give x 0.25, y 0.25, width 0.25, height 0.5.
    confined->m_viewport = {p1.x / screen.x, p2.y / screen.y, (p2.x - p1.x) / screen.x, (p1.y - p2.y) / screen.y};
}

}  // namespace game
