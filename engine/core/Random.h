#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one shared generator of the game. Tests seed it.
class Random {
public:
    static void Seed(uint32_t seed);
    // [minInclusive, maxExclusive); yields minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1]
    static float Value();
    static std::mt19937& Generator();
};

} // namespace engine
