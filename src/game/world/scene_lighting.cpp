/*
 * Swaps the scene's lighting for the room's on enable and keeps what it replaced in its own
 * members until disable writes it back. The two must alternate: a second enable without a disable
 * would save the room's own colour and fog as the old ones.
 */
#include "game/world/scene_lighting.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace game {

static const engine::register_component<scene_lighting> registration{"scene_lighting"};

void scene_lighting::describe(engine::fields<scene_lighting>& f) {
    f("m_ambient_light", &scene_lighting::m_ambient_light)("m_ambient_Intensity",
                                                           &scene_lighting::m_ambient_Intensity);
}

void scene_lighting::on_enable() {
    for (const engine::light_kind kind : {engine::light_kind::directional, engine::light_kind::point})
        for (engine::light* l : engine::find_lights(get_world(), kind, 0)) {
            // A light already off stays off when the room is left.
            if (!l->owner().active_in_hierarchy() || !l->enabled()) continue;
            m_lights.emplace_back(l);
            l->set_enabled(false);
        }
    auto& settings = get_world().service<engine::render_settings>();
    m_old_ambient_light = settings.m_ambient_color;
    m_old_ambient_Intensity = settings.m_ambient_intensity;
    settings.m_ambient_color = m_ambient_light;
    m_fog = settings.m_fog;
    settings.m_fog = false;
}

void scene_lighting::on_disable() {
    // The handles are weak, so a light destroyed in the meantime yields null and is passed over.
    for (const auto& held : m_lights)
        if (engine::light* l = held.get()) l->set_enabled(true);
    // Emptied so that the next round does not switch on lights it had not switched off itself.
    m_lights.clear();
    auto& settings = get_world().service<engine::render_settings>();
    settings.m_ambient_color = m_old_ambient_light;
    settings.m_fog = m_fog;
}

}  // namespace game
