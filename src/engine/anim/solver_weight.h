#pragma once
// The weight rule the inverse-kinematics solvers share.
#include <algorithm>
#include <cmath>

namespace engine::detail {

// `weight` clamped to [0, 1], or `current` when it is not a number.
inline float solver_weight(float weight, float current) {
    return std::isnan(weight) ? current : std::clamp(weight, 0.0f, 1.0f);
}

}  // namespace engine::detail
