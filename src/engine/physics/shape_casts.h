#pragma once
// Exact casts of a point against rounded shapes (a segment or a box, grown by a radius): the
// narrow phase of rays, and of upright capsules swept against capsules, spheres and boxes,
// which reduce to a point cast once the shapes are summed; and of a segment against a box
// turned any way, met by its ends, by the box's corners or edge to edge. Constant cost, no
// iteration, so a shape that starts deep inside another costs no more than one that grazes it.
#include <glm/glm.hpp>
#include <optional>

namespace engine::detail {

// A segment from a to b grown by radius: a capsule, or a sphere when a == b.
struct rounded_segment {
    glm::vec3 a{0.0f}, b{0.0f};
    float radius = 0.0f;
};

// A box (centre, axes as the columns of basis, half extents) grown by radius.
struct rounded_box {
    glm::vec3 center{0.0f};
    glm::mat3 basis{1.0f};
    glm::vec3 half{0.0f};
    float radius = 0.0f;
};

struct point_cast {
    float fraction = 0.0f;   // of the motion, 0 when the point starts touching
    glm::vec3 core{0.0f};    // nearest point of the ungrown shape to the point at that time
    glm::vec3 normal{0.0f};  // out of the shape toward the point
    bool at_start = false;   // the point started within the grown shape
};

// First time the point `origin + motion * f` (0 <= f <= 1) comes within the grown shape's
// radius plus `stop`; at_start with fraction 0 when it starts within its radius plus `touch`
// (at least `stop`).
std::optional<point_cast> cast_point(glm::vec3 origin, glm::vec3 motion, const rounded_segment& s,
                                     float stop = 0.0f, float touch = 0.0f);
std::optional<point_cast> cast_point(glm::vec3 origin, glm::vec3 motion, const rounded_box& b,
                                     float stop = 0.0f, float touch = 0.0f);

// First time the segment from a to b, moved by `motion`, comes within the box's radius plus
// `stop` of its core (the box's own rounding and the segment's summed); at_start as above.
// The core is the box's nearest point, the normal out of it toward the segment.
std::optional<point_cast> cast_segment(glm::vec3 a, glm::vec3 b, glm::vec3 motion, const rounded_box& box,
                                       float stop = 0.0f, float touch = 0.0f);

// Nearest point of the ungrown shapes to a point.
glm::vec3 closest_on_segment(glm::vec3 p, glm::vec3 a, glm::vec3 b);
glm::vec3 closest_in_box(glm::vec3 p, const rounded_box& b);

}  // namespace engine::detail
