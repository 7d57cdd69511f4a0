#pragma once
// Seeds the engine generator for one test. On leaving, the generator gets an unpredictable seed
// again, so no later test leans on this one's sequence. Tests seed through this alone.
#include <cstdint>
#include <random>

#include "engine/core/random.h"

namespace engine::testing {

class seeded_random {
public:
    explicit seeded_random(std::uint64_t seed) { engine::random::seed(seed); }
    ~seeded_random() { engine::random::seed(std::random_device{}()); }
    seeded_random(const seeded_random&) = delete;
    seeded_random& operator=(const seeded_random&) = delete;
};

}  // namespace engine::testing
