#include "engine/core/random.h"

#include <random>

namespace engine::random {
namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}
}  // namespace

int range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(generator());
}

float range(float min, float max) {
    if (max <= min) return min;
    // Draw on a closed grid so that max itself can come out.
    constexpr std::uint32_t steps = 1u << 24;
    const auto k = std::uniform_int_distribution<std::uint32_t>(0, steps)(generator());
    return min + (max - min) * (static_cast<float>(k) / static_cast<float>(steps));
}

float value() { return range(0.0f, 1.0f); }

void seed(std::uint64_t s) { generator().seed(s); }

}  // namespace engine::random
