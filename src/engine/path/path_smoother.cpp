/*
 * Smooths a path in place by repeatedly pulling its inner points toward their neighbours.
 */
#include "engine/path/path_smoother.h"

#include <algorithm>

namespace engine {

void path_smoother::apply(std::vector<glm::vec3>& points) const {
    if (points.size() < 3) return;
    const float strength = std::clamp(m_strength, 0.0f, 1.0f);
    std::vector<glm::vec3> before;
    for (int pass = 0; pass < m_iterations; ++pass) {
        // Reading from a copy keeps a point's new place independent of its neighbour already moved
        // in this pass.
        before = points;
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            const glm::vec3 middle = (before[i - 1] + before[i + 1]) * 0.5f;
            // At strength 0.5, x values 0, 4, 4 turn the middle one into 3.
            points[i] = before[i] + (middle - before[i]) * strength;
        }
    }
}

void path_smoother::describe(fields<path_smoother>& f) {
    f("m_iterations", &path_smoother::m_iterations)("m_strength", &path_smoother::m_strength);
}

static const register_component<path_smoother> registration{"path_smoother"};

}  // namespace engine
