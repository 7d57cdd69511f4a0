#pragma once
// The engine's one uniform generator.
#include <cstdint>

namespace engine::random {

// Integer in [min, max): the upper bound is excluded; returns min when max <= min.
int range(int min, int max);
// Float in [min, max]: both ends included.
float range(float min, float max);
// Float in [0, 1].
float value();
void seed(std::uint64_t s);

}  // namespace engine::random
