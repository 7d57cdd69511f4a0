/*
 * Passes each new aim weight through a shared filter together with the old one, and registers the
 * component's describable fields.
 */
#include "engine/anim/aim_solver.h"

#include "engine/anim/solver_weight.h"

namespace engine {

void aim_solver::set_weight(float weight) { m_weight = detail::solver_weight(weight, m_weight); }

void aim_solver::describe(fields<aim_solver>& f) {
    f("m_target", &aim_solver::m_target)("m_weight", &aim_solver::m_weight);
}

static const register_component<aim_solver> registration{"aim_solver"};

}  // namespace engine
