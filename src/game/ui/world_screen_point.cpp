/*
 * Projects a world point through a camera and converts the pixel position into the canvas's units,
 * which become a widget's anchored position. start caches the camera and canvas from sys; each
 * update then runs pos, which needs both a followed object and a widget to move.
 */
#include "game/ui/world_screen_point.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect.h"
#include "game/core/sys.h"

namespace game {

static const engine::register_component<world_screen_point> registration{"world_screen_point"};

bool place_over(engine::rect& widget, const engine::camera* cam, const engine::rect* canvas,
                glm::vec3 world_point) {
    if (!cam || !canvas) return false;
    const glm::vec3 screen = cam->world_to_screen(world_point);
    // A canvas 1280 wide on a camera 1920 pixels wide scales by 2/3, so pixel 960 lands at 640.
    const glm::vec2 scale = canvas->rect_in_parent().size / cam->pixel_size();
    widget.set_anchored_position(glm::vec2(screen) * scale);
    return screen.z >= 0.0f;
}

void world_screen_point::describe(engine::fields<world_screen_point>& f) {
    f("m_root", &world_screen_point::m_root)("m_obj", &world_screen_point::m_obj);
}

void world_screen_point::start() {
    const sys* root = sys::instance();
    if (!root) return;
    m_main_cam = root->player_camera();
    if (const engine::object* ui = root->m_ui_root.get()) m_canvasTrans = ui->get_component<engine::rect>();
    m_ui_cam = root->m_ui_cam;
}

void world_screen_point::pos() {
    const engine::object* followed = m_root.get();
    engine::rect* moved = m_obj.get();
    if (followed && moved)
        place_over(*moved, m_main_cam.get(), m_canvasTrans.get(), followed->get_transform().position());
}

}  // namespace game
