#pragma once
// Rounds the corners of a path without thinning it: each inner point moves part of the way to
// the middle of its neighbours, a few times over, so the path keeps one point per cell (a unit
// steering at points further along never cuts a wall corner) and its ends stay where they are.
// A path_requester on the same object applies it to every answer.
#include <glm/glm.hpp>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace engine {

class path_smoother : public component {
public:
    void apply(std::vector<glm::vec3>& points) const;
    static void describe(fields<path_smoother>& f);

    int m_iterations = 2;     // passes (none: the path is left as it is)
    float m_strength = 0.5f;  // share of the way to the neighbours' middle, clamped to [0, 1]
};

}  // namespace engine
