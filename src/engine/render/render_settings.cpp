/*
 * Registers a component that carries a scene's render settings and hands them to the world's
 * render_settings service when it awakes; describe lists them as fields by name.
 */
#include "engine/render/render_settings.h"

#include "engine/core/world.h"

namespace engine {

static const register_component<scene_render_settings> registration{"scene_render_settings"};

namespace {
// An editor field of the component for one member of its settings.
template <class V>
void setting(fields<scene_render_settings>& f, const char* name, V render_settings::*member) {
    // Both lambdas capture the member pointer by value, so they stay valid after setting returns.
    f(
        name, [member](const scene_render_settings& c) { return c.m_settings.*member; },
        [member](scene_render_settings& c, V v) { c.m_settings.*member = v; });
}
}  // namespace

void scene_render_settings::describe(fields<scene_render_settings>& f) {
    setting(f, "m_ambient_color", &render_settings::m_ambient_color);
    setting(f, "m_ambient_intensity", &render_settings::m_ambient_intensity);
    setting(f, "m_fog", &render_settings::m_fog);
    setting(f, "m_fog_color", &render_settings::m_fog_color);
    setting(f, "m_fog_mode", &render_settings::m_fog_mode);
    setting(f, "m_fog_start", &render_settings::m_fog_start);
    setting(f, "m_fog_end", &render_settings::m_fog_end);
    setting(f, "m_fog_density", &render_settings::m_fog_density);
    setting(f, "m_reflection_intensity", &render_settings::m_reflection_intensity);
}

// Replaces the whole service value, so the last component to awake wins. The field setters change
// only m_settings.
void scene_render_settings::awake() { get_world().service<render_settings>() = m_settings; }

}  // namespace engine
