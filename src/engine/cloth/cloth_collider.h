#pragma once
// A body shape cloth is kept out of: a sphere, or a capsule along the object's up axis, at a
// centre in the object's space.
#include <glm/glm.hpp>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/enum_values.h"

namespace engine {

enum class cloth_collider_shape { sphere = 0, capsule = 1 };
constexpr enum_values<cloth_collider_shape, 2> declared_values(cloth_collider_shape) {
    return {"cloth_collider_shape", {cloth_collider_shape::sphere, cloth_collider_shape::capsule}};
}

class cloth_collider : public component {
public:
    static void describe(fields<cloth_collider>& f);

    // Never negative; a capsule's height counts its two caps and is at least twice its radius.
    float radius() const { return m_radius; }
    void set_radius(float radius);
    float height() const { return m_height; }
    void set_height(float height);

    cloth_collider_shape m_shape = cloth_collider_shape::sphere;
    glm::vec3 m_center{0.0f};

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
};

}  // namespace engine
