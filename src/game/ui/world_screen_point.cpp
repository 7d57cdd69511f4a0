#include "game/ui/world_screen_point.h"

#include "engine/render/camera.h"
#include "engine/ui/rect.h"
#include "game/core/sys.h"

namespace game {

static const engine::register_component<world_screen_point> registration{"world_screen_point"};

void world_screen_point::late_update() {
    const engine::object* point = m_root.get();
    const sys* root = sys::instance();
    const engine::camera* cam = root ? root->player_camera() : nullptr;
    auto* area = owner().get_component<engine::rect>();
    if (!point || !cam || !area) return;
    const glm::vec3 screen = cam->world_to_screen(point->get_transform().position());
    area->set_anchored_position(glm::vec2(screen) - cam->pixel_size() * 0.5f);
}

}  // namespace game
