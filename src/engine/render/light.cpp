/*
 * Describes a light's fields, keeps its numbers in range through the setters and gathers a world's
 * lights by kind and layer.
 */
#include "engine/render/light.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

static const register_component<light> registration{"light"};

void light::describe(fields<light>& f) {
    f("m_kind", &light::m_kind)("m_color", &light::m_color)("m_shadows", &light::m_shadows);
    f("m_intensity", &light::intensity, &light::set_intensity);
    f("m_range", &light::range, &light::set_range);
    f("m_spot_angle", &light::spot_angle, &light::set_spot_angle);
}

void light::set_range(float metres) { m_range = std::max(metres, 0.0f); }
void light::set_spot_angle(float degrees) { m_spot_angle = std::clamp(degrees, 1.0f, 179.0f); }
void light::set_intensity(float intensity) { m_intensity = std::max(intensity, 0.0f); }

// Walks the tree under each root on every call and keeps no list, so the cost grows with the
// world. The layer compared is that of the light's own object, not its root's.
std::vector<light*> find_lights(const world& w, light_kind kind, int layer) {
    std::vector<light*> found;
    for (const auto& root : w.roots())
        for (light* l : root->get_components_in_children<light>(true))
            if (l->m_kind == kind && l->owner().layer() == layer) found.push_back(l);
    return found;
}

}  // namespace engine
