#pragma once
// Places the icons and lines of a popup by their rects, which is what is drawn and pressed (an
// object's transform moves nothing on the screen).
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class object;
class rect;
}  // namespace engine

namespace game {

// The children of `parent` with a rect, in child order, leaving out those being destroyed.
std::vector<engine::rect*> live_rects(engine::object& parent);

// The side of a square cell holding the widest of `cells` with `gap` to spare.
float cell_side(const std::vector<engine::rect*>& cells, float gap);

// Sets the anchored positions of `cells`: `per_row` a row, the columns in use centred on 0 and
// `step.x` apart, rows `step.y` apart going down from `first_row_y`.
void place_in_rows(const std::vector<engine::rect*>& cells, std::size_t per_row, glm::vec2 step,
                   float first_row_y);

// Square cells of `cell_side`, `per_row` a row, the whole block centred on 0.
void centre_in_rows(const std::vector<engine::rect*>& cells, std::size_t per_row, float gap);

}  // namespace game
