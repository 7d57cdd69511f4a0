/*
 * Describes the line's points and guards access to them by index, with one shared check that logs
 * a bad index.
 */
#include "engine/render/line_renderer.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

static const register_component<line_renderer> registration{"line_renderer"};

void line_renderer::describe(fields<line_renderer>& f) {
    describe_common(f);
    f("m_positions", &line_renderer::m_positions);
}

// Valid indices run from 0 to the count minus 1, so an empty line has none; a negative number
// converted to size_t is huge and fails too.
bool line_renderer::in_range(std::size_t index) const {
    if (index < m_positions.size()) return true;
    log::error(owner().path() + ": line_renderer has " + std::to_string(m_positions.size()) +
               " points, no point " + std::to_string(index));
    return false;
}

void line_renderer::set_position(std::size_t index, glm::vec3 position) {
    if (in_range(index)) m_positions[index] = position;
}

glm::vec3 line_renderer::get_position(std::size_t index) const {
    return in_range(index) ? m_positions[index] : glm::vec3(0.0f);
}

}  // namespace engine
