#pragma once
// The engine's uniform generator. Each world owns one (a world service, seeded from the device
// when the world makes it); the free functions draw from the running world's, so tests seed
// their own world and two worlds never share a sequence.
#include <cstdint>
#include <random>

namespace engine {

class random_generator {
public:
    random_generator();

    // Integer in [min, max): the upper bound is excluded; returns min when max <= min.
    int range(int min, int max);
    // Float in [min, max]: both ends included.
    float range(float min, float max);
    // Float in [0, 1].
    float value() { return range(0.0f, 1.0f); }
    void seed(std::uint64_t s) { m_engine.seed(s); }

private:
    std::mt19937_64 m_engine;
};

}  // namespace engine

// The generator of world::current(); calling these without a live world is a programming error
// and stops the program with a message.
namespace engine::random {

int range(int min, int max);
float range(float min, float max);
float value();
void seed(std::uint64_t s);

}  // namespace engine::random
