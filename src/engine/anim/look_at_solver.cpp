/*
 * Passes each new head weight through the shared solver rule, handing it the current weight as the
 * fallback, and lists the editor fields.
 */
#include "engine/anim/look_at_solver.h"

#include "engine/anim/solver_weight.h"

namespace engine {

void look_at_solver::set_head_weight(float weight) {
    m_head_weight = detail::solver_weight(weight, m_head_weight);
}

void look_at_solver::describe(fields<look_at_solver>& f) {
    f("m_target", &look_at_solver::m_target)("m_head_weight", &look_at_solver::m_head_weight);
}

static const register_component<look_at_solver> registration{"look_at_solver"};

}  // namespace engine
