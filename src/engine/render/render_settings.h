#pragma once
// The world's lighting and fog (a world service), set by the scene that is loaded: a scene file
// holds one scene_render_settings component whose values become the world's when it wakes.
#include <glm/glm.hpp>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/enum_values.h"

namespace engine {

enum class fog_mode { linear = 1, exponential = 2, exponential_squared = 3 };
constexpr enum_values<fog_mode, 3> declared_values(fog_mode) {
    return {"fog_mode", {fog_mode::linear, fog_mode::exponential, fog_mode::exponential_squared}};
}

struct render_settings {
    glm::vec4 m_ambient_color{0.2f, 0.2f, 0.2f, 1.0f};
    float m_ambient_intensity = 1.0f;
    bool m_fog = false;
    glm::vec4 m_fog_color{0.5f, 0.5f, 0.5f, 1.0f};
    fog_mode m_fog_mode = fog_mode::exponential_squared;
    float m_fog_start = 0.0f;  // linear fog: where it begins and where it is full, in metres
    float m_fog_end = 300.0f;
    float m_fog_density = 0.01f;  // exponential fogs
    float m_reflection_intensity = 1.0f;
};

class scene_render_settings : public component {
public:
    static void describe(fields<scene_render_settings>& f);
    void awake() override;

    render_settings m_settings;
};

}  // namespace engine
