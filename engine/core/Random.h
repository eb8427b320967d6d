#pragma once
// Random: the engine's one source of random numbers, on the main thread. It starts from a fixed
// seed so a run repeats; InitState gives it a chosen one (tests set it to know the draws).
//
//   Engine::Random::InitState(7);  float u = Engine::Random::value();  // 0 <= u <= 1

#include <cstdint>

namespace Engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static float value();  // uniform in [0, 1]
    static float Range(float minInclusive, float maxInclusive);
};

}  // namespace Engine
