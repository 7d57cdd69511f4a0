#pragma once
// The free cells around a place where a unit may be put: the 2 x 2 cells around it, or when
// none is free the 4 x 4 ones (a cell is free when no unit stands within 1 m of it).
#include <vector>

#include <glm/vec3.hpp>

namespace game {

std::vector<glm::vec3> free_cells_around(glm::vec3 at);
// Whether no unit stands within 1 m of `cell`.
bool cell_is_free(glm::vec3 cell);

}  // namespace game
