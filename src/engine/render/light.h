#pragma once
// A light as state: its kind, colour and strength, reach (point and spot), cone (spot) and the
// shadows it casts. It shines along its object's forward axis.
#include <glm/glm.hpp>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/enum_values.h"

namespace engine {

enum class light_kind { spot = 0, directional = 1, point = 2 };
constexpr enum_values<light_kind, 3> declared_values(light_kind) {
    return {"light_kind", {light_kind::spot, light_kind::directional, light_kind::point}};
}
enum class light_shadows { none = 0, hard = 1, soft = 2 };
constexpr enum_values<light_shadows, 3> declared_values(light_shadows) {
    return {"light_shadows", {light_shadows::none, light_shadows::hard, light_shadows::soft}};
}

class light : public component {
public:
    static void describe(fields<light>& f);

    // Range in metres and the spot's full cone angle in degrees (1 to 179); never negative.
    float range() const { return m_range; }
    void set_range(float metres);
    float spot_angle() const { return m_spot_angle; }
    void set_spot_angle(float degrees);
    float intensity() const { return m_intensity; }
    void set_intensity(float intensity);

    light_kind m_kind = light_kind::point;
    glm::vec4 m_color{1.0f};
    light_shadows m_shadows = light_shadows::none;

private:
    float m_intensity = 1.0f;
    float m_range = 10.0f;
    float m_spot_angle = 30.0f;
};

class world;

// The lights of that kind on objects of that layer, in tree order, inactive objects and
// switched-off lights included.
std::vector<light*> find_lights(const world& w, light_kind kind, int layer);

}  // namespace engine
