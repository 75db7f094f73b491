#pragma once
#include <cstdint>
#include <random>

namespace engine {

// One generator and the draws the game makes from it.
class RandomStream {
public:
    explicit RandomStream(uint32_t seed) : m_Generator(seed) {}

    void Seed(uint32_t seed) { m_Generator.seed(seed); }
    // [minInclusive, maxExclusive); yields minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends included.
    float Range(float minInclusive, float maxInclusive);
    // [0, 1]
    float Value();
    std::mt19937& Generator() { return m_Generator; }

private:
    std::mt19937 m_Generator;
};

// The game's generators. The static draws are the general stream: the looks (shakes,
// particles) and every other draw that decides nothing in a battle. The battle's rules
// draw from Battle() alone, seeded where a battle starts, so that adding or removing a
// look never changes a battle's outcome. Tests seed both.
class Random {
public:
    static RandomStream& General();
    static RandomStream& Battle();

    static void Seed(uint32_t seed) { General().Seed(seed); }
    static int Range(int minInclusive, int maxExclusive) { return General().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return General().Range(minInclusive, maxInclusive); }
    static float Value() { return General().Value(); }
    static std::mt19937& Generator() { return General().Generator(); }
};

} // namespace engine
