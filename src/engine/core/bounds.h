#pragma once
// An axis-aligned box in world space: a collider's extent, the region a graph covers or an update
// touches.
#include <glm/glm.hpp>

namespace engine {

struct bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static bounds from_center_size(glm::vec3 center, glm::vec3 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    // Grown to hold the point or the other box.
    void encapsulate(glm::vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void encapsulate(const bounds& other) {
        encapsulate(other.min);
        encapsulate(other.max);
    }
};

}  // namespace engine
