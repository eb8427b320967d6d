#include "engine/core/Random.h"

#include <random>

namespace Engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(5489u);
    return generator;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly, and the top draw reaches 1.
    return static_cast<float>(Generator()() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace Engine
