/*
 * Enlarges the backdrop once, at start; later changes of screen size are not followed.
 */
#include "game/screens/login/login_scene.h"

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace game {

static const engine::register_component<login_scene> registration{"login_scene"};

void login_scene::start() {
    const auto& app = get_world().service<engine::application>();
    engine::object* back = m_back.get();
    // A height of zero would otherwise be divided by below.
    if (!back || app.screen_height() <= 0) return;
    const float x =
        (static_cast<float>(app.screen_width()) / static_cast<float>(app.screen_height())) / 1.778f;
    // 2400x1080 gives 2.222 / 1.778, a scale of about 1.25.
    if (x > 1.0f) back->get_transform().set_local_scale(back->get_transform().local_scale() * x);
}

}  // namespace game
