#pragma once
// A Catmull-Rom curve through points in order, in full 3D. Each end's missing neighbour is the
// end point itself, so the curve leaves the first point heading for the second. Every span is
// measured as `resolution` straight pieces, which lets the curve be walked at an even speed.
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class catmull_rom_path {
public:
    // At least one point and a resolution of at least 1 (checked by the callers that take them
    // from content; here they are assumed).
    catmull_rom_path(std::vector<glm::vec3> points, int resolution);

    // Length of the measured pieces; 0 for a single point.
    float length() const { return m_lengths.back(); }
    // The point `fraction` of the length along (clamped to 0-1): the first point at 0, the
    // last at 1.
    glm::vec3 point_at(float fraction) const;

private:
    glm::vec3 span_point(std::size_t span, float t) const;

    std::vector<glm::vec3> m_points;
    int m_resolution;
    std::vector<float> m_lengths;  // length walked at each measuring point, first 0
};

}  // namespace engine
