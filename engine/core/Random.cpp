/*
 * Draws integers and floats from a Mersenne Twister and keeps two streams, built on first use.
 * Both start from the same seed but advance separately.
 */
#include "engine/core/Random.h"

namespace engine {

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int64_t> d(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int>(d(m_Generator));
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    // Ends given the wrong way round are swapped: Range(5, 2) draws from 2 to 5.
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float RandomStream::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    uint32_t bits = m_Generator() >> 8;
    // The largest draw, 16777215, is divided by itself and gives exactly 1.
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

RandomStream& Random::General() {
    static RandomStream stream(0x5eed1234u);
    return stream;
}

RandomStream& Random::Battle() {
    static RandomStream stream(0x5eed1234u);
    return stream;
}

} // namespace engine
