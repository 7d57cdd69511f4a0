/*
 * Lays out popup cells in a grid: live_rects() gathers them, cell_side() measures them and
 * place_in_rows() positions them, while centre_in_rows() joins the last two for a block centred on
 * 0.
 */
#include "game/screens/popups/cell_rows.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/rect.h"

namespace game {

std::vector<engine::rect*> live_rects(engine::object& parent) {
    std::vector<engine::rect*> out;
    for (const auto& child : parent.children())
        if (auto* r = child->get_component<engine::rect>(); r && !child->is_destroying()) out.push_back(r);
    return out;
}

float cell_side(const std::vector<engine::rect*>& cells, float gap) {
    float widest = 0.0f;
    for (const engine::rect* cell : cells) widest = std::max(widest, cell->rect_in_parent().size.x);
    return widest + gap;
}

void place_in_rows(const std::vector<engine::rect*>& cells, std::size_t per_row, glm::vec2 step,
                   float first_row_y) {
    if (per_row == 0) return;
    // Three cells at five a row use 3 columns, so centre is 1 and they sit at -1, 0 and 1 steps. A
    // short last row below a full one keeps the full row's columns and is not centred by itself.
    const std::size_t columns = std::min(per_row, cells.size());
    const float centre = (static_cast<float>(columns) - 1.0f) / 2.0f;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const float column = static_cast<float>(i % per_row) - centre;
        const float row = static_cast<float>(i / per_row);
        cells[i]->set_anchored_position({column * step.x, first_row_y - row * step.y});
    }
}

void centre_in_rows(const std::vector<engine::rect*>& cells, std::size_t per_row, float gap) {
    if (per_row == 0 || cells.empty()) return;
    const float side = cell_side(cells, gap);
    // Rounds up: 7 cells at 5 a row make 2 rows, and with a side of 100 they lie at y 50 and -50.
    const std::size_t rows = (cells.size() + per_row - 1) / per_row;
    place_in_rows(cells, per_row, glm::vec2(side), (static_cast<float>(rows) - 1.0f) * side / 2);
}

}  // namespace game
