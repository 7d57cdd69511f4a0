/*
 * Draws random numbers in a range: the engine::random functions forward to the random_generator
 * service of the current world, and a call with no current world aborts the process.
 */
#include "engine/core/random.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/world.h"

namespace engine {

random_generator::random_generator() : m_engine(std::random_device{}()) {}

int random_generator::range(int min, int max) {
    // An empty or reversed range gives min; otherwise max is left out, so range(0, 3) gives 0, 1
    // or 2.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(m_engine);
}

float random_generator::range(float min, float max) {
    if (max <= min) return min;
    // Draw on a closed grid so that max itself can come out.
    constexpr std::uint32_t steps = 1u << 24;
    // k runs from 0 to 2^24 inclusive, all exact as floats; k = steps makes the fraction 1, which
    // gives the top of the range.
    const auto k = std::uniform_int_distribution<std::uint32_t>(0, steps)(m_engine);
    return min + (max - min) * (static_cast<float>(k) / static_cast<float>(steps));
}

}  // namespace engine

namespace engine::random {
namespace {
random_generator& generator() {
    world* w = world::current();
    if (!w) {
        std::fputs("engine::random: a draw needs a live world\n", stderr);
        std::abort();
    }
    return w->service<random_generator>();
}
}  // namespace

int range(int min, int max) { return generator().range(min, max); }
float range(float min, float max) { return generator().range(min, max); }
float value() { return generator().value(); }
void seed(std::uint64_t s) { generator().seed(s); }

}  // namespace engine::random
