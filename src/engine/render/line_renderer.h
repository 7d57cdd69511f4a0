#pragma once
// A line through points in world space, drawn with the renderer's material.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class line_renderer : public renderer {
public:
    static void describe(fields<line_renderer>& f);

    std::size_t position_count() const { return m_positions.size(); }
    // Points added are at the origin; points beyond the count are dropped.
    void set_position_count(std::size_t count) { m_positions.resize(count); }
    // Out of range: logged, and nothing changes (set) or the origin (get).
    void set_position(std::size_t index, glm::vec3 position);
    glm::vec3 get_position(std::size_t index) const;
    const std::vector<glm::vec3>& positions() const { return m_positions; }

private:
    bool in_range(std::size_t index) const;
    std::vector<glm::vec3> m_positions;
};

}  // namespace engine
